// CapsuleCollider: a capsule `height` metres long overall along its `direction` axis (0 X, 1 Y, 2 Z),
// with caps of `radius` metres, around the collider's centre.
#pragma once

#include "engine/physics/collider.h"

namespace tusk {

class CapsuleCollider : public Collider {
public:
    static void Describe(ComponentTypeBuilder<CapsuleCollider>& type);

    float Radius() const { return radius; }
    void SetRadius(float metres);
    float Height() const { return height; }
    void SetHeight(float metres);
    int Direction() const { return direction; }
    void SetDirection(int axis);
    ColliderShape Shape(const Vec3& lossyScale) const override;

private:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
};

}  // namespace tusk
