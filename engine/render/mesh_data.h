// MeshData: triangles on the CPU, in the one vertex layout every world mesh shares.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace tusk {

struct MeshVertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec4 color{1, 1, 1, 1};  // display colour; multiplied by the part's colour
    // Capsules: -1 or +1 on the hemispheres, which slide apart along Y as the capsule grows taller.
    float stretch = 0;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace tusk
