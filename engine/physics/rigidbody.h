// Rigidbody: makes its object's collider a simulated body — falling, pushed, and writing its pose back.
//
// The body simulates with the first enabled collider on its own object (not terrain); other colliders
// of the object and colliders of its children follow the object's transform and report this body in
// hits. A kinematic body is moved only by setting its object's transform; dynamic bodies push off it.
// Without a physics world, or without a collider of its own, a Rigidbody does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class PhysicsWorld;

// How AddForce reads its vector: a force (newtons) or an acceleration spread over the next physics step,
// or an impulse (newton-seconds) or a change of velocity applied at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    static void Describe(ComponentTypeBuilder<Rigidbody>& type);

    float Mass() const { return mass; }
    void SetMass(float kilograms);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool on);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool on);

    // Metres per second; zero while the body is not simulated.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& metresPerSecond);
    Vec3 AngularVelocity() const;  // radians per second, world axes

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Also turns the body when `worldPoint` is off its centre of mass.
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PhysicsWorld* World() const;

    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    bool inWorld = false;
};

}  // namespace tusk
