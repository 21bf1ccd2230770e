// TerrainCollider: ground shaped by its TerrainGround's height field, the corner at the collider's centre.
#pragma once

#include <string_view>

#include "engine/physics/collider.h"
#include "engine/terrain/terrain_ground.h"

namespace tusk {

class TerrainCollider : public Collider, public TerrainGround {
public:
    static void Describe(ComponentTypeBuilder<TerrainCollider>& type);

    Vec3 FieldOrigin() const override { return Center(); }
    ColliderShape Shape(const Vec3& lossyScale) const override;
    bool CanDriveBody() const override { return false; }

protected:
    std::string_view GroundName() const override;
    void HeightFieldChanged() override { ShapeChanged(); }
};

}  // namespace tusk
