// StandOnGround: the downward probe, and the height-field reading that keeps a walker down.
#include "kit/path/stand_on_ground.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/terrain/height_field.h"
#include "engine/terrain/terrain_ground.h"

namespace tusk {

// Sets objects on the terrain in two stages. Start casts a ray down through Drop and Probe and
// remembers the terrain it found in `ground`; LateUpdate then reads that terrain's height field
// each frame, after a mover's Update has written its own height. If Start finds no terrain,
// `ground` stays empty and LateUpdate does nothing.
void StandOnGround::Describe(ComponentTypeBuilder<StandOnGround>& type) {
    type.Field("heightAboveGround", &StandOnGround::heightAboveGround)
        .Field("probeHeight", &StandOnGround::probeHeight)
        .Field("followGround", &StandOnGround::followGround)
        .Field("eachChild", &StandOnGround::eachChild);
}

Collider* StandOnGround::Probe(const PhysicsWorld& world, const Vec3& point, float& groundHeight) const {
    // The ray is twice `probeHeight` long, so it reaches as far below the object as it starts
    // above: at height 10 with the default 200 it runs from 210 down to -190.
    const Vec3 from(point.x, point.y + probeHeight, point.z);
    // Nearest first: the first terrain met from above is the surface, whatever stands on it.
    for (const RaycastHit& hit : world.RaycastAll(from, Vec3(0, -1, 0), 2 * probeHeight, AllLayers, false)) {
        if (dynamic_cast<const TerrainGround*>(hit.collider)) {
            groundHeight = hit.point.y;
            return hit.collider;
        }
    }
    return nullptr;
}

void StandOnGround::Start() {
    const PhysicsWorld* world = GetEngine().GetSystem<PhysicsWorld>();
    if (!world) return;
    if (!eachChild) {
        Drop(*world, GetTransform());
        return;
    }
    // Each child is probed at its own x and z, so a group on a slope follows the slope.
    for (const auto& child : GetGameObject().Children()) Drop(*world, child->GetTransform());
}

void StandOnGround::Drop(const PhysicsWorld& world, Transform& transform) {
    Vec3 position = transform.Position();
    float groundHeight = 0;
    Collider* terrain = Probe(world, position, groundHeight);
    if (!terrain) return;
    ground = terrain;
    position.y = groundHeight + heightAboveGround;
    transform.SetPosition(position);
}

// The field's corner sits at the ground's field origin, in the terrain object's space.
void StandOnGround::LateUpdate() {
    const Collider* collider = ground.Get();
    // With `eachChild`, `ground` holds just the terrain of the last child that found one, and the
    // parent must not be moved by it.
    if (!followGround || eachChild || !collider) return;
    const auto* terrain = dynamic_cast<const TerrainGround*>(collider);
    Transform& transform = GetTransform();
    const Transform& frame = collider->GetTransform();
    const Vec3 origin = terrain->FieldOrigin();
    // Height samples are taken relative to the field's corner: with an unturned, unscaled terrain
    // at x = 100 and a field origin of -50, a walker at x = 120 samples at 20 + 50 = 70.
    const Vec3 local = frame.InverseTransformPoint(transform.Position()) - origin;
    const float height = terrain->GetHeightField()->SampleHeight(local.x, local.z);
    Vec3 position = transform.Position();
    // The sampled height goes back through the terrain's transform to become a world height; x and
    // z stay as the mover left them.
    position.y = frame.TransformPoint(Vec3(local.x, height, local.z) + origin).y + heightAboveGround;
    transform.SetPosition(position);
}

}  // namespace tusk
