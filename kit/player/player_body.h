// PlayerBody: the player's capsule — walks and runs over the terrain and props, falls with gravity.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class PhysicsWorld;

// The object's origin is the capsule's foot. The body is moved by ray casts, not simulated: a ray down
// finds the ground (stepping up ledges lower than stepHeight), rays ahead at knee and chest height stop
// it at walls and let it slide along them. Its own collider belongs on the layer ray casts skip by
// default ("Ignore Raycast", 2), so shots never meet it; the probes start inside it in any case.
class PlayerBody : public Component {
public:
    static void Describe(ComponentTypeBuilder<PlayerBody>& type);

    float walkSpeed = 4;   // metres per second
    float runSpeed = 7.5f;
    float radius = 0.35f;  // metres
    float height = 1.8f;
    float stepHeight = 0.45f;

    // Wanted movement in the body's frame: x to the right, y forward, length at most 1.
    void SetMoveInput(Vec2 move, bool run);
    bool IsGrounded() const { return grounded; }
    // Metres per second, world space, as last moved.
    Vec3 Velocity() const { return velocity; }

protected:
    void Update() override;

private:
    Vec3 Walk(const PhysicsWorld& world, const Vec3& foot, Vec3 step) const;
    Vec3 Fall(const PhysicsWorld& world, const Vec3& foot, float seconds);

    Vec2 moveInput{0, 0};
    bool running = false;
    bool grounded = false;
    Vec3 velocity{0};
};

}  // namespace tusk
