// Gathering the frame: one pre-order walk, world matrices composed on the way down.
#include "engine/render/render_world.h"

#include <cmath>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/snow_particles.h"
#include "engine/render/terrain_renderer.h"

namespace tusk {
namespace {

// Flattens the scene tree into the lists that one frame draws. GatherRenderWorld clears the world,
// then a Gatherer walks the survivor scene and the active scene, sorting enabled components by
// type. Model parts become instance matrices and a culling sphere in MakePartDraw. Blob shadows
// wait as pending entries until the walk ends, because the terrain under them may be visited
// later. The world holds raw pointers to components it does not own, so they must outlive its use
// in the frame.
struct PendingShadow {
    Vec3 position;
    const BlobShadow* shadow;
};

class Gatherer {
public:
    explicit Gatherer(RenderWorld& world) : world(world) {}

    void Visit(GameObject& object, const Mat4& parentToWorld) {
        // Returning here skips the whole subtree, so children of an object awaiting destruction
        // are left out of the frame too.
        if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
        const Mat4 toWorld = parentToWorld * object.GetTransform().LocalMatrix();
        for (const auto& component : object.Components()) {
            if (component->IsEnabled()) Take(*component, toWorld);
        }
        for (const auto& child : object.Children()) Visit(*child, toWorld);
    }

    void PlaceShadows() {
        for (const PendingShadow& pending : shadows) {
            ShadowInstance s{pending.position, Vec3(0, 1, 0), pending.shadow->radius, pending.shadow->opacity};
            // Without ground under the position the shadow lies flat at groundHeight, at the
            // object's x and z. The first terrain that has ground there replaces both point and
            // normal.
            s.center.y = pending.shadow->groundHeight;
            for (const TerrainRenderer* terrain : world.terrains) {
                if (auto ground = terrain->GroundAt(pending.position)) {
                    s.center = ground->position;
                    s.normal = ground->normal;
                    break;
                }
            }
            world.shadows.push_back(s);
        }
    }

private:
    // Exact types only: a typeid compare is far cheaper than a dynamic_cast per component per frame.
    void Take(Component& component, const Mat4& toWorld) {
        const std::type_info& type = typeid(component);
        if (type == typeid(ModelPart)) {
            const auto& part = static_cast<const ModelPart&>(component);
            world.parts.push_back(MakePartDraw(part, toWorld));
        } else if (type == typeid(Camera)) {
            auto& camera = static_cast<Camera&>(component);
            // Strictly greater, so of two cameras with equal depth the first visited stays, and
            // survivors are visited first.
            if (!world.camera || camera.depth > world.camera->depth) world.camera = &camera;
        } else if (type == typeid(Light)) {
            if (!world.light) world.light = &static_cast<Light&>(component);
        } else if (type == typeid(RenderSettings)) {
            if (!world.settings) world.settings = &static_cast<RenderSettings&>(component);
        } else if (type == typeid(TerrainRenderer)) {
            world.terrains.push_back(&static_cast<TerrainRenderer&>(component));
        } else if (type == typeid(SnowParticles)) {
            world.snow.push_back(&static_cast<SnowParticles&>(component));
        } else if (type == typeid(BlobShadow)) {
            shadows.push_back({Vec3(toWorld[3]), &static_cast<const BlobShadow&>(component)});
        }
    }

    RenderWorld& world;
    std::vector<PendingShadow> shadows;
};

}  // namespace

void RenderWorld::Clear() {
    camera = nullptr;
    light = nullptr;
    settings = nullptr;
    parts.clear();
    terrains.clear();
    snow.clear();
    shadows.clear();
}

void GatherRenderWorld(Engine& engine, RenderWorld& world) {
    world.Clear();
    Gatherer gatherer(world);
    for (Scene* scene : {&engine.SurvivorScene(), &engine.ActiveScene()})
        for (const auto& root : scene->Roots()) gatherer.Visit(*root, Mat4(1));
    // Terrains are all known only after the walk.
    gatherer.PlaceShadows();
}

PartDraw MakePartDraw(const ModelPart& part, const Mat4& objectToWorld) {
    // Capsules keep round ends: the unit mesh is scaled to the radius, and the hemispheres slide
    // apart by `shift` (in unit-mesh units) to reach the height.
    Vec3 scale = part.size;
    float shift = 0;
    if (part.shape == PartShape::Capsule) {
        const float diameter = std::min(part.size.x, part.size.z);
        scale.y = std::min(part.size.y, diameter);
        // A size of 1 x 3 x 1 gives scale.y 1 and shift 3 / 2 - 0.5 = 1, so the unit height of 1
        // grows by 1 at each end to 3. At a height of 0.5 the shift is 0 and the capsule is
        // squashed instead. The test on scale.y avoids dividing by zero.
        shift = scale.y > 0 ? std::max(part.size.y / (2 * scale.y) - 0.5f, 0.0f) : 0;
    }
    PartInstance instance;
    instance.model = glm::scale(glm::translate(objectToWorld, part.offset), scale);
    const glm::mat3 linear(instance.model);
    const float det = glm::determinant(linear);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale. A part
    // flattened to zero volume has no inverse, so it gets zero normals rather than infinities.
    const glm::mat3 normal = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : glm::mat3(0);
    instance.normal0 = Vec4(normal[0], shift);
    instance.normal1 = Vec4(normal[1], 0);
    instance.normal2 = Vec4(normal[2], 0);
    instance.color = Vec4(part.color.r, part.color.g, part.color.b, part.color.a);
    // The unit mesh fits a cube of side 1 (capsules: stretched by the shift along Y).
    const Vec3 axes[3] = {Vec3(instance.model[0]), Vec3(instance.model[1]), Vec3(instance.model[2])};
    const float halfDiagonal =
        0.5f * std::sqrt(glm::dot(axes[0], axes[0]) + glm::dot(axes[1], axes[1]) + glm::dot(axes[2], axes[2]));
    // The hemispheres move by shift along the scaled Y axis. On an unscaled object the 1 x 3 x 1
    // capsule gets 0.866 + 1 = 1.866, which covers the 1.5 from centre to tip.
    const float radius = halfDiagonal + shift * glm::length(axes[1]);
    return {instance, Vec3(instance.model[3]), radius, part.shape, part.shading};
}

}  // namespace tusk
