// FacetBuilder: faceted triangles that share their corners. A triangle is lit and coloured by its last
// (provoking) vertex alone, so one vertex per triangle carries the face's normal and colour and the
// other two corners are shared with the neighbours: about a third of the vertices of a mesh with three
// per face, each shaded once.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/render/mesh_data.h"

namespace tusk {

class FacetBuilder {
public:
    // Corners `a`, `b`, `c` in their winding; `normal` and `color` are the face's.
    void Add(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, Vec3 normal, Vec4 color);
    // A triangle of a smooth surface: its corners keep their own normals and colours, one vertex for every
    // triangle that meets there. A builder takes one kind of triangle or the other.
    void AddShared(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);
    size_t IndexCount() const { return mesh.indices.size(); }
    MeshData Take();

private:
    // Corners are one vertex when their places (and capsule stretch) agree.
    uint32_t Corner(const MeshVertex& v);

    MeshData mesh;
    std::vector<bool> provoking;  // per vertex: already the last of a triangle
    std::map<std::array<float, 4>, uint32_t> cornerOf;
};

}  // namespace tusk
