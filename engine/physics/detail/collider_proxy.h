// ColliderProxy: a collider's stand-in inside Bullet (private to the physics module).
#pragma once

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

namespace tusk {

class Collider;
class Rigidbody;

struct ColliderProxy {
    Collider* collider = nullptr;
    // The collider's handle serial: creation order, stable from run to run, orders pairs and events.
    uint64_t order = 0;
    Rigidbody* body = nullptr;            // the Rigidbody this proxy simulates, if it drives one
    const Rigidbody* attached = nullptr;  // own or nearest ancestor's: pairs within one body are skipped
    bool dynamic = false;                 // drives a non-kinematic body: Bullet moves it
    bool followsDynamic = false;          // posed by a transform that a dynamic body writes
    bool isTrigger = false;
    bool moved = true;  // pose or shape changed since the last trigger pass

    ColliderShape shape;
    Vec3 scale{1};         // the lossy scale `shape` was made for
    Vec3 objectPosition{0};  // the object pose last applied (or written back)
    Quat objectRotation{1, 0, 0, 0};
    Vec3 centerOffset{0};  // collider frame from the object's origin, scaled, in the object's axes
    Vec3 shapeOffset{0};   // Bullet's shape origin from the collider frame (terrain: the middle of its box)

    std::unique_ptr<btCollisionShape> bulletShape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when `body` is set

    btRigidBody* RigidBody() const { return btRigidBody::upcast(object.get()); }
};

inline ColliderProxy& ProxyOf(const btCollisionObject* object) {
    return *static_cast<ColliderProxy*>(object->getUserPointer());
}

inline btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace tusk
