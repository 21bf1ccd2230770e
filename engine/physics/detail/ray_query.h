// RayQuery: one ray cast — Bullet's broadphase finds candidates, exact shape tests find the hits (private).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/collider_proxy.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/detail/shape_raycast.h"

namespace tusk {

class BulletScene;

class RayQuery final : public btBroadphaseRayCallback {
public:
    // `candidates` is reused from cast to cast to spare an allocation per ray.
    RayQuery(const Vec3& origin, const Vec3& unitDirection, float maxDistance, uint32_t layerMask, bool hitTriggers,
             std::vector<const ColliderProxy*>& candidates);

    void Run(const BulletScene& scene);
    std::optional<RaycastHit> Nearest() const;
    std::vector<RaycastHit> All() const;

    bool process(const btBroadphaseProxy* proxy) override;

private:
    std::optional<ShapeHit> Test(const ColliderProxy& proxy, float maxDistance) const;
    RaycastHit MakeHit(const ColliderProxy& proxy, const ShapeHit& hit) const;

    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    uint32_t layerMask;
    bool hitTriggers;
    std::vector<const ColliderProxy*>& candidates;
};

}  // namespace tusk
