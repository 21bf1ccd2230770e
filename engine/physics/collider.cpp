// Collider: joins and leaves the engine's physics world with its enabled state.
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace tusk {

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& offset) {
    center = offset;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return GetGameObject().GetComponentInParent<Rigidbody>(); }

PhysicsWorld* Collider::World() const { return GetEngine().GetSystem<PhysicsWorld>(); }

void Collider::OnEnable() {
    if (PhysicsWorld* world = World()) {
        inWorld = true;
        world->AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (!inWorld) return;
    inWorld = false;
    if (PhysicsWorld* world = World()) world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (!inWorld) return;  // fields set before the collider joined are read when it joins
    if (PhysicsWorld* world = World()) world->RebuildCollider(*this);
}

}  // namespace tusk
