// SphereCollider: a ball of `radius` metres around the collider's centre; scaled by the largest scale axis.
#pragma once

#include "engine/physics/collider.h"

namespace tusk {

class SphereCollider : public Collider {
public:
    static void Describe(ComponentTypeBuilder<SphereCollider>& type);

    float Radius() const { return radius; }
    void SetRadius(float metres);
    ColliderShape Shape(const Vec3& lossyScale) const override;

private:
    float radius = 0.5f;
};

}  // namespace tusk
