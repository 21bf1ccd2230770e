// TerrainCollider: its content fields, and the shape its height field gives.
#include "engine/physics/terrain_collider.h"

#include "engine/content/component_registry.h"
#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"

namespace tusk {

// Builds a terrain shape from the ground's height field, and registers the content fields of both
// bases, collider and ground.
void TerrainCollider::Describe(ComponentTypeBuilder<TerrainCollider>& type) {
    DescribeCollider(type);
    DescribeGround(type);
}

std::string_view TerrainCollider::GroundName() const { return GetGameObject().name; }

ColliderShape TerrainCollider::Shape(const Vec3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Terrain;
    shape.terrain = GetHeightField();
    // The floor keeps each axis above zero: scale (2, 0, -1) becomes (2, 0.000001, 1).
    shape.terrainScale = glm::max(glm::abs(lossyScale), Vec3(1e-6f));
    return shape;
}

}  // namespace tusk
