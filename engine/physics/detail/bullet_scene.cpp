// BulletScene: Bullet set up for our colliders, bodies and triggers.
#include "engine/physics/detail/bullet_scene.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace tusk {
namespace {

// Wraps Bullet's world so that colliders, bodies and triggers share one set of pairs. Add enters a
// proxy, Place moves it, Step runs the solver, and RefreshPairs then renews the candidates that
// Pairs returns. PairFilter keeps trigger pairs among those candidates while Dispatcher refuses
// them, so triggers can be reported without pushing anything. ShapesOverlap gives the exact answer
// for a pair whose bounds merely overlap.
bool IsTrigger(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

const ColliderProxy& OwnerOf(const btBroadphaseProxy* proxy) {
    return ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Reports whether any point of the two shapes is at or inside contact.
struct OverlapResult final : btCollisionWorld::ContactResultCallback {
    bool overlap = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can also report points that are close but still apart, with a positive distance;
        // those do not count.
        if (point.getDistance() <= 0) overlap = true;
        return 0;
    }
};

}  // namespace

bool BulletScene::Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (IsTrigger(a) || IsTrigger(b)) return false;
    return btCollisionDispatcher::needsCollision(a, b);
}

bool BulletScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const ColliderProxy& first = OwnerOf(a);
    const ColliderProxy& second = OwnerOf(b);
    if (&first.collider->GetGameObject() == &second.collider->GetGameObject()) return false;
    // The null check matters: two colliders without a body both have a null `attached`, and
    // comparing them alone would drop their trigger pairs.
    if (first.attached && first.attached == second.attached) return false;
    return first.isTrigger || second.isTrigger || first.dynamic || second.dynamic;
}

BulletScene::BulletScene() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Only awake bodies move by themselves; everything else has its bounds updated when it is placed.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
}

BulletScene::~BulletScene() = default;

void BulletScene::Add(ColliderProxy& proxy) {
    // Everything shares one group and a full mask, which leaves the choice of pairs to PairFilter.
    const int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
    if (btRigidBody* body = proxy.RigidBody()) {
        world.addRigidBody(body, group, mask);
    } else {
        // Static colliders never wake on their own; they are placed by the object's transform.
        proxy.object->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(proxy.object.get(), group, mask);
    }
}

void BulletScene::Remove(ColliderProxy& proxy) {
    if (btRigidBody* body = proxy.RigidBody()) {
        world.removeRigidBody(body);
    } else {
        world.removeCollisionObject(proxy.object.get());
    }
}

void BulletScene::Place(ColliderProxy& proxy, const btTransform& pose) {
    proxy.object->setWorldTransform(pose);
    if (proxy.dynamic) {
        // Without this, Bullet would go on interpolating from the pose before the teleport.
        proxy.object->setInterpolationWorldTransform(pose);
        proxy.object->activate(true);
    }
    // Needed because the world refreshes only the bounds of active objects; a sleeping static
    // collider would otherwise keep its old ones.
    world.updateSingleAabb(proxy.object.get());
}

// With 0 substeps Bullet advances once by exactly `seconds` instead of splitting the time into its
// own fixed steps, so the caller chooses the step length.
void BulletScene::Step(float seconds) { world.stepSimulation(seconds, 0); }

void BulletScene::RefreshPairs() {
    world.updateAabbs();
    world.computeOverlappingPairs();
}

btBroadphasePairArray& BulletScene::Pairs() { return world.getPairCache()->getOverlappingPairArray(); }

bool BulletScene::ShapesOverlap(ColliderProxy& a, ColliderProxy& b) {
    OverlapResult result;
    world.contactPairTest(a.object.get(), b.object.get(), result);
    return result.overlap;
}

// Tests bounds only, so the callback must check the real shape itself. Bullet's tree walk also
// reads the inverse direction, signs and maximum length from the callback, which must be filled in
// beforehand.
void BulletScene::CastRay(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback) const {
    broadphase.rayTest(from, to, callback);
}

}  // namespace tusk
