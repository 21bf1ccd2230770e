// TerrainGround: the height field its content fields describe.
#include "engine/terrain/terrain_ground.h"

#include <cstdint>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace tusk {

// Hands out one shared height field, building it from the content fields on the first request and
// keeping it for later ones. SetHeightField swaps the kept field and then runs the change hook.
// Passing null there makes the next request build from the content fields again.
std::shared_ptr<const HeightField> TerrainGround::GetHeightField() const {
    if (!field) field = std::make_shared<const HeightField>(BuildFromFields());
    return field;
}

void TerrainGround::SetHeightField(std::shared_ptr<const HeightField> replacement) {
    field = std::move(replacement);
    HeightFieldChanged();
}

HeightField TerrainGround::BuildFromFields() const {
    if (!heights.empty()) {
        // Testing the resolution first keeps a negative value out of the size_t casts; resolution
        // 3 needs exactly 9 heights.
        if (resolution >= 2 && heights.size() == static_cast<size_t>(resolution) * static_cast<size_t>(resolution))
            return HeightField(size, resolution, heights);
        log::Write(fmt::format("Terrain \"{}\" has {} heights where resolution {} needs {}; it is flat", GroundName(),
                               heights.size(), resolution, resolution * resolution));
        return HeightField::Flat(size, resolution);
    }
    if (amplitude == 0) return HeightField::Flat(size, resolution);
    return HeightField::FromNoise(size, resolution,
                                  {static_cast<uint32_t>(seed), amplitude, octaves, wavelength});
}

}  // namespace tusk
