// TerrainCollider: its content fields, and the height field they describe.
#include "engine/physics/terrain_collider.h"

#include <fmt/format.h>

#include "engine/content/component_registry.h"
#include "engine/content/field_codecs.h"
#include "engine/core/log.h"

namespace tusk {

void TerrainCollider::Describe(ComponentTypeBuilder<TerrainCollider>& type) {
    DescribeCollider(type);
    type.Field("size", &TerrainCollider::size)
        .Field("resolution", &TerrainCollider::resolution)
        .Field("heights", &TerrainCollider::heights)
        .Field("seed", &TerrainCollider::seed)
        .Field("amplitude", &TerrainCollider::amplitude)
        .Field("octaves", &TerrainCollider::octaves)
        .Field("wavelength", &TerrainCollider::wavelength);
}

std::shared_ptr<const HeightField> TerrainCollider::GetHeightField() const {
    if (!field) field = std::make_shared<const HeightField>(BuildFromFields());
    return field;
}

void TerrainCollider::SetHeightField(std::shared_ptr<const HeightField> replacement) {
    field = std::move(replacement);
    ShapeChanged();
}

HeightField TerrainCollider::BuildFromFields() const {
    if (!heights.empty()) {
        if (resolution >= 2 && heights.size() == static_cast<size_t>(resolution) * static_cast<size_t>(resolution))
            return HeightField(size, resolution, heights);
        log::Write(fmt::format("Terrain \"{}\" has {} heights where resolution {} needs {}; it is flat",
                               GetGameObject().name, heights.size(), resolution, resolution * resolution));
        return HeightField::Flat(size, resolution);
    }
    if (amplitude == 0) return HeightField::Flat(size, resolution);
    return HeightField::FromNoise(size, resolution,
                                  {static_cast<uint32_t>(seed), amplitude, octaves, wavelength});
}

ColliderShape TerrainCollider::Shape(const Vec3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Terrain;
    shape.terrain = GetHeightField();
    shape.terrainScale = glm::max(glm::abs(lossyScale), Vec3(1e-6f));
    return shape;
}

}  // namespace tusk
