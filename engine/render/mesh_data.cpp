// Mesh data.
#include "engine/render/mesh_data.h"

namespace tusk {

// Appends three new vertices per triangle, so corners are never shared: in an empty mesh, the
// second triangle gets indices 3, 4, 5.
void MeshData::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

}  // namespace tusk
