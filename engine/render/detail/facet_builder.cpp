// Facet builder.
#include "engine/render/detail/facet_builder.h"

#include <utility>

namespace tusk {

uint32_t FacetBuilder::Corner(const MeshVertex& v) {
    const std::array<float, 4> key{v.position.x, v.position.y, v.position.z, v.stretch};
    const auto [found, added] = cornerOf.try_emplace(key, static_cast<uint32_t>(mesh.vertices.size()));
    if (added) {
        mesh.vertices.push_back(v);
        provoking.push_back(false);
    }
    return found->second;
}

void FacetBuilder::Add(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, Vec3 normal, Vec4 color) {
    std::array<uint32_t, 3> corners{Corner(a), Corner(b), Corner(c)};
    // Turning the corners round keeps the winding; the first turn whose last corner is free takes it.
    int turn = 0;
    while (turn < 3 && provoking[corners[(turn + 2) % 3]]) ++turn;
    if (turn == 3) {
        // Every corner already leads a triangle: this one gets a copy of its own.
        MeshVertex copy = mesh.vertices[corners[2]];
        corners[2] = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back(copy);
        provoking.push_back(false);
        turn = 0;
    }
    const uint32_t last = corners[(turn + 2) % 3];
    provoking[last] = true;
    mesh.vertices[last].normal = normal;
    mesh.vertices[last].color = color;
    mesh.indices.insert(mesh.indices.end(), {corners[turn], corners[(turn + 1) % 3], last});
}

void FacetBuilder::AddShared(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    mesh.indices.insert(mesh.indices.end(), {Corner(a), Corner(b), Corner(c)});
}

MeshData FacetBuilder::Take() {
    cornerOf.clear();
    provoking.clear();
    return std::exchange(mesh, {});
}

}  // namespace tusk
