// RayQuery: broadphase candidates, then exact tests; terrain last so it only walks up to the nearest hit.
#include "engine/physics/detail/ray_query.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/detail/bullet_scene.h"
#include "engine/physics/collider.h"

namespace tusk {
namespace {

// Casts one ray in two stages: the broadphase offers objects whose bounds the ray may cross,
// process keeps those that pass the trigger and layer filters, and Test checks the kept ones
// exactly. Run must come before Nearest or All, since both only read the candidate list that Run
// fills. The list is borrowed from the caller and cleared on construction, so a query's results
// must be taken before another query is made on the same list.
bool IsTerrain(const ColliderProxy& proxy) { return proxy.shape.kind == ColliderShape::Kind::Terrain; }

}  // namespace

RayQuery::RayQuery(const Vec3& origin, const Vec3& unitDirection, float maxDistance, uint32_t layerMask,
                   bool hitTriggers, std::vector<const ColliderProxy*>& candidates)
    : origin(origin),
      direction(unitDirection),
      maxDistance(maxDistance),
      layerMask(layerMask),
      hitTriggers(hitTriggers),
      candidates(candidates) {
    // Bullet's tree walk reads these inverses and signs for its box tests. A zero component gets a
    // huge number instead of a division by zero: direction (0, -1, 0) gives inverses (huge, -1,
    // huge) and signs (0, 1, 0).
    for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = maxDistance;
    candidates.clear();
}

void RayQuery::Run(const BulletScene& scene) {
    scene.CastRay(ToBullet(origin), ToBullet(origin + direction * maxDistance), *this);
    // Cheap shapes first: the nearest of them shortens the terrain walk.
    std::stable_partition(candidates.begin(), candidates.end(),
                          [](const ColliderProxy* p) { return !IsTerrain(*p); });
}

bool RayQuery::process(const btBroadphaseProxy* proxy) {
    const ColliderProxy& candidate = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // A filtered object still answers true, as it must not end the search for the others.
    if (candidate.isTrigger && !hitTriggers) return true;
    if (!LayerInMask(candidate.collider->GetGameObject().layer, layerMask)) return true;
    candidates.push_back(&candidate);
    return true;
}

std::optional<ShapeHit> RayQuery::Test(const ColliderProxy& proxy, float reach) const {
    const btTransform& pose = proxy.object->getWorldTransform();
    // The inverse pose leads to Bullet's shape origin; adding shapeOffset moves on to the
    // collider's frame, which the exact tests expect.
    const Vec3 localOrigin = FromBullet(pose.invXform(ToBullet(origin))) + proxy.shapeOffset;
    // Vector times matrix multiplies by the transpose, which undoes a rotation. The length stays
    // 1, so local distances are world distances.
    const Vec3 localDirection = FromBullet(ToBullet(direction) * pose.getBasis());
    std::optional<ShapeHit> hit = RaycastShape(proxy.shape, localOrigin, localDirection, reach);
    if (hit) hit->normal = FromBullet(pose.getBasis() * ToBullet(hit->normal));
    return hit;
}

RaycastHit RayQuery::MakeHit(const ColliderProxy& proxy, const ShapeHit& hit) const {
    Collider& collider = *proxy.collider;
    return RaycastHit{origin + direction * hit.distance,
                      hit.normal,
                      hit.distance,
                      &collider,
                      &collider.GetGameObject(),
                      proxy.isTrigger,
                      collider.AttachedRigidbody()};
}

std::optional<RaycastHit> RayQuery::Nearest() const {
    const ColliderProxy* nearest = nullptr;
    ShapeHit best{maxDistance, Vec3(0)};
    for (const ColliderProxy* proxy : candidates) {
        // The reach shrinks with each better hit: after a box at 4, terrain is searched only up to
        // 4. A hit at exactly 4 can still come back, and the check below then keeps the earlier
        // candidate.
        if (std::optional<ShapeHit> hit = Test(*proxy, best.distance)) {
            if (nearest && hit->distance >= best.distance) continue;
            best = *hit;
            nearest = proxy;
        }
    }
    if (!nearest) return std::nullopt;
    return MakeHit(*nearest, best);
}

std::vector<RaycastHit> RayQuery::All() const {
    std::vector<RaycastHit> hits;
    for (const ColliderProxy* proxy : candidates)
        if (std::optional<ShapeHit> hit = Test(*proxy, maxDistance)) hits.push_back(MakeHit(*proxy, *hit));
    // Stable, so hits at equal distance stay in candidate order, terrain last.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

}  // namespace tusk
