// Rigidbody: settings and pushes, passed to the physics world that simulates it.
#include "engine/physics/rigidbody.h"

#include "engine/content/component_registry.h"
#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace tusk {

// Keeps a body's settings and passes changes, pushes and velocity queries on to the PhysicsWorld,
// which holds the motion itself. OnEnable joins the world and sets inWorld, and OnDisable undoes
// both. While that flag is off World() gives null, so setters only store their value, pushes are
// dropped and velocities read as zero.
void Rigidbody::Describe(ComponentTypeBuilder<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic);
}

PhysicsWorld* Rigidbody::World() const { return inWorld ? GetEngine().GetSystem<PhysicsWorld>() : nullptr; }

void Rigidbody::SetMass(float kilograms) {
    mass = kilograms;
    if (PhysicsWorld* world = World()) world->BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity = on;
    if (PhysicsWorld* world = World()) world->BodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool on) {
    // Setting the same value again must not cost a rebuild of the bodies.
    if (isKinematic == on) return;
    isKinematic = on;
    // A body switching between kinematic and dynamic is rebuilt.
    if (PhysicsWorld* world = World()) world->RebuildBodiesOf(GetGameObject());
}

Vec3 Rigidbody::Velocity() const {
    const PhysicsWorld* world = World();
    return world ? world->BodyVelocity(*this) : Vec3(0);
}

void Rigidbody::SetVelocity(const Vec3& metresPerSecond) {
    if (PhysicsWorld* world = World()) world->SetBodyVelocity(*this, metresPerSecond);
}

Vec3 Rigidbody::AngularVelocity() const {
    const PhysicsWorld* world = World();
    return world ? world->BodyAngularVelocity(*this) : Vec3(0);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // The null point tells PushBody that no point of attack was given.
    if (PhysicsWorld* world = World()) world->PushBody(*this, force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (PhysicsWorld* world = World()) world->PushBody(*this, force, &worldPoint, mode);
}

void Rigidbody::OnEnable() {
    PhysicsWorld* world = GetEngine().GetSystem<PhysicsWorld>();
    // With no world at this moment inWorld stays false, so a world added later does not have this
    // body until it is enabled again.
    if (!world) return;
    inWorld = true;
    world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (!inWorld) return;
    // Cleared before RemoveBody, so a call back into this body during removal finds no world.
    inWorld = false;
    if (PhysicsWorld* world = GetEngine().GetSystem<PhysicsWorld>()) world->RemoveBody(*this);
}

}  // namespace tusk
