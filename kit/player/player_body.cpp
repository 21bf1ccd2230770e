// PlayerBody: ray-cast walking and falling.
#include "kit/player/player_body.h"

#include <algorithm>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace tusk {
namespace {

constexpr float kSkin = 0.02f;  // kept between the capsule and what it touches
constexpr int kSlideSteps = 2;
constexpr float kReach = 3;  // wall probes look this many radii ahead, for steps slanting along a wall

Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }

// `v` laid flat and made unit length; `fallback` when it points straight up or down.
Vec3 FlatUnit(const Vec3& v, const Vec3& fallback) {
    const Vec3 flat = Flat(v);
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : fallback;
}

}  // namespace

void PlayerBody::Describe(ComponentTypeBuilder<PlayerBody>& type) {
    type.Field("walkSpeed", &PlayerBody::walkSpeed)
        .Field("runSpeed", &PlayerBody::runSpeed)
        .Field("radius", &PlayerBody::radius)
        .Field("height", &PlayerBody::height)
        .Field("stepHeight", &PlayerBody::stepHeight);
}

void PlayerBody::SetMoveInput(Vec2 move, bool run) {
    const float length = glm::length(move);
    moveInput = length > 1 ? move / length : move;
    running = run;
}


void PlayerBody::Update() {
    const float seconds = GetEngine().time.deltaTime;
    const PhysicsWorld* world = GetEngine().GetSystem<PhysicsWorld>();
    if (!world || seconds <= 0) return;

    Transform& transform = GetTransform();
    const Vec3 start = transform.Position();
    const Vec3 forward = FlatUnit(transform.Forward(), Vec3(0, 0, -1));
    const Vec3 right = FlatUnit(transform.Right(), Vec3(1, 0, 0));
    const float speed = running ? runSpeed : walkSpeed;
    const Vec3 step = (right * moveInput.x + forward * moveInput.y) * (speed * seconds);

    Vec3 foot = Walk(*world, start, step);
    foot = Fall(*world, foot, seconds);
    transform.SetPosition(foot);
    velocity = Vec3(Flat(foot - start) / seconds) + Vec3(0, velocity.y, 0);
}

Vec3 PlayerBody::Walk(const PhysicsWorld& world, const Vec3& foot, Vec3 step) const {
    Vec3 at = foot;
    const float probeHeights[] = {stepHeight + kSkin, std::max(stepHeight + kSkin, height - radius)};
    for (int i = 0; i < kSlideSteps && glm::length(step) > 1e-6f; ++i) {
        const float length = glm::length(step);
        const Vec3 direction = step / length;
        float allowed = length;
        Vec3 wallNormal{0};
        for (float probe : probeHeights) {
            const auto hit = world.Raycast(at + Vec3(0, probe, 0), direction, kReach * radius + length,
                                           DefaultRaycastLayers, false);
            if (!hit) continue;
            // The capsule keeps `radius` from the wall across it, which is further along a slanting step.
            const float facing = std::max(std::abs(glm::dot(direction, Flat(hit->normal))), 1.0f / kReach);
            const float room = std::max(0.0f, hit->distance - (radius + kSkin) / facing);
            if (room < allowed) {
                allowed = room;
                wallNormal = Flat(hit->normal);
            }
        }
        at += direction * allowed;
        if (allowed >= length || glm::length(wallNormal) < 1e-4f) break;
        // Slide: what is left of the step, less its part into the wall.
        const Vec3 normal = glm::normalize(wallNormal);
        const Vec3 rest = direction * (length - allowed);
        step = rest - normal * glm::dot(rest, normal);
    }
    return at;
}

Vec3 PlayerBody::Fall(const PhysicsWorld& world, const Vec3& foot, float seconds) {
    const float gravity = world.Gravity().y;
    // A body on the ground follows it down slopes and steps as deep as stepHeight.
    const float drop = std::max(0.0f, -(velocity.y + gravity * seconds) * seconds) + (grounded ? stepHeight : 0);
    // From stepHeight above the foot, so a ledge up to that high is stepped onto.
    auto ground = world.Raycast(foot + Vec3(0, stepHeight, 0), Vec3(0, -1, 0), stepHeight + drop + kSkin,
                                DefaultRaycastLayers, false);
    if (ground && velocity.y <= 0) {
        grounded = true;
        velocity.y = 0;
        return {foot.x, ground->point.y, foot.z};
    }
    grounded = false;
    velocity.y += gravity * seconds;
    return foot + Vec3(0, velocity.y * seconds, 0);
}

}  // namespace tusk
