// BulletScene: the Bullet world behind PhysicsWorld, with the pair rules of triggers and bodies (private).
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/collider_proxy.h"

namespace tusk {

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void Add(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    // Moves a static or kinematic object (or teleports a dynamic one) and its bounds.
    void Place(ColliderProxy& proxy, const btTransform& pose);

    void Step(float seconds);
    // Brings bounds and candidate pairs up to date with where the step left the bodies.
    void RefreshPairs();
    // Candidate pairs with overlapping bounds that involve a trigger or a dynamic body.
    btBroadphasePairArray& Pairs();
    // Whether the two real shapes overlap (touching or closer), not just their bounds.
    bool ShapesOverlap(ColliderProxy& a, ColliderProxy& b);
    // Every object whose bounds the segment crosses goes to `callback`, in no particular order.
    void CastRay(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback) const;

    btDiscreteDynamicsWorld& World() { return world; }

private:
    // Triggers are tested after the step with their real shapes; the solver never sees them.
    class Dispatcher final : public btCollisionDispatcher {
    public:
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    };
    // Only pairs that can matter are kept: one side a trigger or a dynamic body, and not within one body.
    struct PairFilter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    mutable btDbvtBroadphase broadphase;  // Bullet's ray walk is not const, though it changes nothing we see
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
};

}  // namespace tusk
