// PhysicsWorld: colliders and bodies kept in Bullet, the step with its trigger pass, and ray casts.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/physics/detail/bullet_scene.h"
#include "engine/physics/detail/bullet_shape.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/collider_proxy.h"
#include "engine/physics/detail/ray_query.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/detail/trigger_tracker.h"

namespace tusk {
namespace {

// Rays asked to go on forever stop here; a broadphase segment must have an end.
constexpr float kLongestRay = 1e6f;

// Mirrors each collider as a Bullet object through a proxy and carries poses both ways: transforms
// go into Bullet before a step, and the poses of dynamic bodies come back after it. Impl holds the
// state, and the public methods are mostly thin calls into it. Build and Unbuild are the only
// places where proxies enter or leave Bullet and the driver map, which keeps the two in agreement.
// Ray casts do not place anything first, so they see objects where SyncTransforms or FixedStep
// last put them.
bool IsWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

// The offsets are in the object's axes, so they are turned before being added. An object at (10,
// 0, 0), turned 90 degrees about y, with an offset of (0, 0, 1), puts the Bullet origin at (11, 0,
// 0). WriteBack does the reverse, and the two must change together.
btTransform BulletPose(const ColliderProxy& proxy) {
    const Vec3 origin = proxy.objectPosition + proxy.objectRotation * (proxy.centerOffset + proxy.shapeOffset);
    return btTransform(ToBullet(proxy.objectRotation), ToBullet(origin));
}

}  // namespace

// Proxies own their Bullet shapes and objects, while the scene, the driver map and the user
// pointers only borrow them. A proxy therefore has to leave the scene before its object is freed.
struct PhysicsWorld::Impl {
    BulletScene scene;
    // By collider order, so that stepping and rebuilding go the same way on every run.
    std::map<uint64_t, std::unique_ptr<ColliderProxy>> proxies;
    std::unordered_set<const Rigidbody*> bodies;  // enabled Rigidbodies
    // One driving proxy at most for each body, entered by Build and erased by Unbuild.
    std::unordered_map<const Rigidbody*, ColliderProxy*> drivers;
    TriggerTracker triggers;
    // Mutable so that const ray casts can reuse its storage; each query clears and refills it.
    mutable std::vector<const ColliderProxy*> rayCandidates;

    // Members are destroyed in reverse order, so the proxies go before the scene. Taking them out
    // here keeps the scene from holding pointers to freed objects.
    ~Impl() {
        for (auto& [order, proxy] : proxies) scene.Remove(*proxy);
    }

    ColliderProxy* Find(const Collider& collider) {
        auto it = proxies.find(collider.GetHandle().serial);
        return it == proxies.end() ? nullptr : it->second.get();
    }

    ColliderProxy* DriverOf(const Rigidbody& body) const {
        auto it = drivers.find(&body);
        return it == drivers.end() ? nullptr : it->second;
    }

    // Null for a kinematic body as well as for one without a driver, so velocity changes and
    // pushes do nothing to either.
    btRigidBody* DynamicBodyOf(const Rigidbody& body) const {
        ColliderProxy* proxy = DriverOf(body);
        return proxy && proxy->dynamic ? proxy->RigidBody() : nullptr;
    }

    void ApplyBodySettings(btRigidBody& body, const Rigidbody& settings, btCollisionShape& shape) {
        // Bullet treats zero mass as immovable, and PushBody divides by the inverse mass. A mass
        // of 0 becomes 1e-6, which keeps the body dynamic and that division finite.
        const float mass = std::max(settings.Mass(), 1e-6f);
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        // setMassProps changes only the inertia in the body's own axes; this brings the
        // world-space tensor up to date with it.
        body.updateInertiaTensor();
        if (settings.UseGravity()) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(scene.World().getGravity());
        } else {
            // Without the flag, Bullet would give the body the world's gravity again when it is
            // added to the world, undoing the zero below.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        // A sleeping body would otherwise not respond to its new settings until something else
        // woke it.
        body.activate(true);
    }

    std::unique_ptr<btCollisionObject> MakeBody(ColliderProxy& proxy, const btTransform& pose) {
        // Mass 0 makes Bullet start the body as static. For a dynamic body, the real mass set by
        // ApplyBodySettings clears that; for a kinematic one, the static flag is swapped for the
        // kinematic flag by hand.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, proxy.bulletShape.get());
        info.m_startWorldTransform = pose;
        auto body = std::make_unique<btRigidBody>(info);
        if (proxy.dynamic) {
            ApplyBodySettings(*body, *proxy.body, *proxy.bulletShape);
        } else {
            const int flags = body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
            body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet works out a kinematic body's velocity from its pose changes only while it is
            // awake, and contacts need that velocity to carry or push other bodies.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        return body;
    }

    static std::unique_ptr<btCollisionObject> MakeStatic(ColliderProxy& proxy, const btTransform& pose) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(proxy.bulletShape.get());
        object->setWorldTransform(pose);
        return object;
    }

    // Reads the collider, its object and its body afresh and puts it into Bullet.
    void Build(ColliderProxy& proxy) {
        Collider& collider = *proxy.collider;
        GameObject& object = collider.GetGameObject();
        const Transform& transform = object.GetTransform();
        proxy.objectPosition = transform.Position();
        proxy.objectRotation = transform.Rotation();
        proxy.scale = transform.LossyScale();
        proxy.shape = collider.Shape(proxy.scale);
        // The centre is scaled with the object: a centre of (0, 1, 0) at scale 2 sits 2 units up.
        proxy.centerOffset = collider.Center() * proxy.scale;
        proxy.isTrigger = collider.IsTrigger();
        proxy.attached = collider.AttachedRigidbody();

        Rigidbody* own = object.GetComponent<Rigidbody>();
        // The first suitable collider built on the body's own object becomes the driver. Later
        // ones find the body taken and become static objects, as do all colliders of a body that
        // is not in the enabled set.
        const bool drives = own && bodies.contains(own) && collider.CanDriveBody() && !drivers.contains(own);
        proxy.body = drives ? own : nullptr;
        proxy.dynamic = drives && !own->IsKinematic();
        // These colliders hang on a dynamic body without being its driver, so Bullet does not move
        // them. FixedStep places them again once the driver's pose has been written back.
        proxy.followsDynamic =
            !proxy.dynamic && proxy.attached && bodies.contains(proxy.attached) && !proxy.attached->IsKinematic();

        // This also fills shapeOffset, which BulletPose reads, so the shape has to be made before
        // the pose.
        proxy.bulletShape = MakeBulletShape(proxy.shape, proxy.shapeOffset);
        const btTransform pose = BulletPose(proxy);
        proxy.object = proxy.body ? MakeBody(proxy, pose) : MakeStatic(proxy, pose);
        // The object still forms broadphase pairs, which DetectTriggers needs, but contacts with
        // it push nothing.
        if (proxy.isTrigger)
            proxy.object->setCollisionFlags(proxy.object->getCollisionFlags() |
                                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // ProxyOf depends on this pointer, so it is set before the scene can hand the object to a
        // query or a pair list. The proxy must then stay at the same address.
        proxy.object->setUserPointer(&proxy);
        scene.Add(proxy);
        if (proxy.body) drivers[proxy.body] = &proxy;
        proxy.moved = true;
    }

    void Unbuild(ColliderProxy& proxy) {
        scene.Remove(proxy);
        if (proxy.body) drivers.erase(proxy.body);
        proxy.body = nullptr;
        // The object refers to the shape, so it is freed first.
        proxy.object.reset();
        proxy.bulletShape.reset();
    }

    // A changed shape keeps its body's motion.
    void Rebuild(ColliderProxy& proxy) {
        // Velocities are read before Unbuild frees the body. They are given back only if the new
        // body is dynamic too; one that was not dynamic before starts at rest.
        const btRigidBody* before = proxy.dynamic ? proxy.RigidBody() : nullptr;
        const btVector3 linear = before ? before->getLinearVelocity() : btVector3(0, 0, 0);
        const btVector3 angular = before ? before->getAngularVelocity() : btVector3(0, 0, 0);
        Unbuild(proxy);
        Build(proxy);
        if (btRigidBody* after = proxy.dynamic ? proxy.RigidBody() : nullptr) {
            after->setLinearVelocity(linear);
            after->setAngularVelocity(angular);
        }
    }

    void RebuildWithin(const GameObject& root) {
        std::vector<ColliderProxy*> affected;
        for (auto& [order, proxy] : proxies)
            if (IsWithin(proxy->collider->GetGameObject(), root)) affected.push_back(proxy.get());
        // All out before any comes back, so each body picks its driver among all of its colliders.
        for (ColliderProxy* proxy : affected) Unbuild(*proxy);
        for (ColliderProxy* proxy : affected) Build(*proxy);
    }

    // Moves the proxy to its object's pose if the object was moved (or rescaled) since.
    void Place(ColliderProxy& proxy) {
        const Transform& transform = proxy.collider->GetTransform();
        // Scale is built into the shape, so a new scale needs a new shape. Rebuild reads the
        // position and rotation as well, which leaves nothing more to do here.
        if (transform.LossyScale() != proxy.scale) {
            Rebuild(proxy);
            return;
        }
        const Vec3 position = transform.Position();
        const Quat rotation = transform.Rotation();
        // Exact comparison is enough, because the stored pose is a copy of what the transform
        // returned earlier.
        if (position == proxy.objectPosition && rotation == proxy.objectRotation) return;
        proxy.objectPosition = position;
        proxy.objectRotation = rotation;
        proxy.moved = true;
        scene.Place(proxy, BulletPose(proxy));
    }

    void PlaceAll(bool followersOnly) {
        for (auto& [order, proxy] : proxies)
            if (!followersOnly || proxy->followsDynamic) Place(*proxy);
    }

    // Dynamic bodies that moved hand their poses to their objects.
    void WriteBack() {
        for (auto& [order, proxy] : proxies) {
            if (!proxy->dynamic) continue;
            const btRigidBody& body = *proxy->RigidBody();
            // A sleeping body keeps its pose, so its transform is not rewritten and its trigger
            // pairs need no new shape test on its account.
            proxy->moved = body.isActive();
            if (!proxy->moved) continue;
            const Quat rotation = FromBullet(body.getWorldTransform().getRotation());
            const Vec3 origin = FromBullet(body.getWorldTransform().getOrigin());
            Transform& transform = proxy->collider->GetTransform();
            // Undoes BulletPose: a body origin of (11, 0, 0) with the turned offset (1, 0, 0) puts
            // the object back at (10, 0, 0).
            transform.SetPosition(origin - rotation * (proxy->centerOffset + proxy->shapeOffset));
            transform.SetRotation(rotation);
            // What the transform reads back, so that the next placing sees no teleport.
            proxy->objectPosition = transform.Position();
            proxy->objectRotation = transform.Rotation();
        }
    }

    void DetectTriggers() {
        // Poses have changed since the simulation made its pairs, through write-back and the
        // placing of followers, so the pairs are refreshed before they are read.
        scene.RefreshPairs();
        std::vector<TriggerPair> touching;
        btBroadphasePairArray& pairs = scene.Pairs();
        for (int i = 0; i < pairs.size(); ++i) {
            ColliderProxy& x = ProxyOf(static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject));
            ColliderProxy& y = ProxyOf(static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject));
            if (!x.isTrigger && !y.isTrigger) continue;
            // The broadphase may list a pair either way round. Sorting by creation order gives
            // each pair one key, so orders 7 and 3 become (3, 7), as the tracker's searches
            // require.
            ColliderProxy& a = x.order < y.order ? x : y;
            ColliderProxy& b = x.order < y.order ? y : x;
            // Shapes that have not moved since the last pass overlap as they did then.
            const bool overlap = a.moved || b.moved ? scene.ShapesOverlap(a, b) : triggers.Touching(a.order, b.order);
            if (overlap) touching.push_back({a.order, b.order, a.collider, b.collider});
        }
        // Cleared before the calls go out: a receiver may move or rebuild a collider, and that
        // mark has to last until the next pass.
        for (auto& [order, proxy] : proxies) proxy->moved = false;
        triggers.Update(std::move(touching));
    }
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::Gravity() const { return FromBullet(impl->scene.World().getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& metresPerSecondSquared) {
    impl->scene.World().setGravity(ToBullet(metresPerSecondSquared));
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers) const {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    // Dividing by the length makes maxDistance a world distance: direction (0, 0, 5) with a limit
    // of 10 reaches 10 units, not 50. An infinite limit is cut to kLongestRay.
    RayQuery query(origin, direction / length, std::min(maxDistance, kLongestRay), layerMask, hitTriggers,
                   impl->rayCandidates);
    query.Run(impl->scene);
    return query.Nearest();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, bool hitTriggers) const {
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0)) return {};
    RayQuery query(origin, direction / length, std::min(maxDistance, kLongestRay), layerMask, hitTriggers,
                   impl->rayCandidates);
    query.Run(impl->scene);
    // Unlike Raycast, this tests each candidate over the full distance and returns the hits
    // nearest first.
    return query.All();
}

void PhysicsWorld::SyncTransforms() { impl->PlaceAll(false); }

void PhysicsWorld::FixedStep(Engine&, float stepSeconds) {
    // Picks up what was moved or rescaled since the last placing, so the simulation starts from
    // the objects' current poses.
    impl->PlaceAll(false);
    impl->scene.Step(stepSeconds);
    impl->WriteBack();
    // Write-back has just moved the transforms these followers depend on. Without this, triggers
    // attached to a moving body would be tested where they stood before the step.
    impl->PlaceAll(true);
    impl->DetectTriggers();
}

void PhysicsWorld::AddCollider(Collider& collider) {
    // Adding a collider twice does nothing; a second Build would put it into the scene again.
    if (impl->Find(collider)) return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->order = collider.GetHandle().serial;
    ColliderProxy& added = *proxy;
    // The map takes the pointer but the proxy stays where it is on the heap, so the reference and
    // Bullet's user pointer remain valid.
    impl->proxies.emplace(proxy->order, std::move(proxy));
    impl->Build(added);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    auto it = impl->proxies.find(collider.GetHandle().serial);
    if (it == impl->proxies.end()) return;
    // Taken out of the map first, so that the rebuild below cannot bring it back, yet kept alive
    // until its exits have been sent.
    std::unique_ptr<ColliderProxy> proxy = std::move(it->second);
    impl->proxies.erase(it);
    // Saved now, because Unbuild clears the proxy's body.
    Rigidbody* drove = proxy->body;
    impl->Unbuild(*proxy);
    // Another collider of the object may take the body over.
    if (drove) impl->RebuildWithin(drove->GetGameObject());
    // Last: the exits' receivers may change the world again.
    impl->triggers.Drop(proxy->order);
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (ColliderProxy* proxy = impl->Find(collider)) impl->Rebuild(*proxy);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    // Entered before the rebuild, since Build lets a collider drive only a body found in this set.
    impl->bodies.insert(&body);
    impl->RebuildWithin(body.GetGameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    // Erased before the rebuild, so the colliders come back without this body as their driver.
    impl->bodies.erase(&body);
    impl->RebuildWithin(body.GetGameObject());
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    ColliderProxy* proxy = impl->DriverOf(body);
    // Mass and gravity matter only to a dynamic body. Whether a body is kinematic is read in Build
    // alone, so changing that takes a rebuild, not this call.
    if (proxy && proxy->dynamic) impl->ApplyBodySettings(*proxy->RigidBody(), body, *proxy->bulletShape);
}

void PhysicsWorld::RebuildBodiesOf(GameObject& object) { impl->RebuildWithin(object); }

Vec3 PhysicsWorld::BodyVelocity(const Rigidbody& body) const {
    const ColliderProxy* proxy = impl->DriverOf(body);
    // A body without a driver has no Bullet velocity to read and reports zero.
    return proxy ? FromBullet(proxy->RigidBody()->getLinearVelocity()) : Vec3(0);
}

Vec3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& body) const {
    const ColliderProxy* proxy = impl->DriverOf(body);
    return proxy ? FromBullet(proxy->RigidBody()->getAngularVelocity()) : Vec3(0);
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& body, const Vec3& velocity) {
    if (btRigidBody* rigid = impl->DynamicBodyOf(body)) {
        rigid->setLinearVelocity(ToBullet(velocity));
        // Bullet does not move a sleeping body even when its velocity is set, so it is woken.
        rigid->activate(true);
    }
}

void PhysicsWorld::PushBody(Rigidbody& body, const Vec3& force, const Vec3* worldPoint, ForceMode mode) {
    btRigidBody* rigid = impl->DynamicBodyOf(body);
    if (!rigid) return;
    rigid->activate(true);
    const btVector3 f = ToBullet(force);
    // Bullet wants the point relative to the centre of mass. With no point the arm is zero and the
    // push causes no turning.
    const btVector3 arm = worldPoint ? ToBullet(*worldPoint) - rigid->getCenterOfMassPosition() : btVector3(0, 0, 0);
    // Multiplying by the mass cancels Bullet's division by it. For a mass of 4, a VelocityChange
    // of 3 becomes an impulse of 12 and adds 3 to the speed.
    const btScalar mass = 1 / rigid->getInvMass();
    switch (mode) {
        // Forces are gathered and act over the next simulation step, while impulses change the
        // velocity at once.
        case ForceMode::Force: rigid->applyForce(f, arm); break;
        case ForceMode::Acceleration: rigid->applyForce(f * mass, arm); break;
        case ForceMode::Impulse: rigid->applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: rigid->applyImpulse(f * mass, arm); break;
    }
}

}  // namespace tusk
