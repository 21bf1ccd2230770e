// NavMeshData: a baked navigation mesh as plain bytes — its tile grid and one blob per tile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace tusk {

struct NavMeshTile {
    int x = 0;
    int z = 0;
    std::vector<unsigned char> bytes;
};

struct NavMeshData {
    Vec3 origin{0};
    float tileWidth = 0;
    float tileDepth = 0;
    int maxTiles = 0;
    int maxPolygonsPerTile = 0;
    std::vector<NavMeshTile> tiles;

    // The file holds `key` too; Read returns nothing when the file is missing, damaged or for another key.
    bool Write(const std::filesystem::path& file, uint64_t key) const;
    static std::optional<NavMeshData> Read(const std::filesystem::path& file, uint64_t key);
};

}  // namespace tusk
