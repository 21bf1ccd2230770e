// BoxCollider: a box of `size` metres (before scale) around the collider's centre.
#pragma once

#include "engine/physics/collider.h"

namespace tusk {

class BoxCollider : public Collider {
public:
    static void Describe(ComponentTypeBuilder<BoxCollider>& type);

    Vec3 Size() const { return size; }
    void SetSize(const Vec3& extent);
    ColliderShape Shape(const Vec3& lossyScale) const override;

private:
    Vec3 size{1};
};

}  // namespace tusk
