// Collider: a collision shape on a scene object, seen by ray casts, triggers and rigid bodies.
//
// A collider takes part in physics while it is enabled on an active object (Component::SetEnabled,
// GameObject::SetActive); its layer is its object's. It follows its object's transform: the object can be
// moved by setting its position, and the next physics step (or PhysicsWorld::SyncTransforms) places the
// collider there. The lossy scale of the transform scales the shape.
//
// Trigger rule: a pair of overlapping colliders reports enter, stay (every physics step) and exit when at
// least one of them is a trigger, whether or not either carries a Rigidbody, and they are not on the same
// object or the same Rigidbody. The calls go to every component of both objects while the object is active
// and not being destroyed. Disabling, deactivating or destroying either side ends its pairs with exits at once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape's centre from the object's origin, in the object's local space.
    Vec3 Center() const { return center; }
    void SetCenter(const Vec3& offset);

    // The Rigidbody on this object or its nearest ancestor that has one, else nullptr.
    Rigidbody* AttachedRigidbody() const;

    // The shape at the given lossy scale, in the collider's frame.
    virtual ColliderShape Shape(const Vec3& lossyScale) const = 0;
    // Whether a Rigidbody on this object may simulate with this shape (terrain may not).
    virtual bool CanDriveBody() const { return true; }

protected:
    // The fields every collider type has in content, for the types' Describe.
    template <class C>
    static void DescribeCollider(ComponentTypeBuilder<C>& type) {
        type.template Field<bool>("isTrigger", &Collider::isTrigger).template Field<Vec3>("center", &Collider::center);
    }

    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a setter changed the shape.
    void ShapeChanged();

private:
    PhysicsWorld* World() const;

    bool isTrigger = false;
    Vec3 center{0};
    bool inWorld = false;
};

}  // namespace tusk
