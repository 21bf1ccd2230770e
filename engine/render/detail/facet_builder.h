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
    // The same, but the corners keep their own normals (a surface lit smoothly); only the colour is the face's.
    void AddKeepingNormals(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, Vec4 color);
    size_t IndexCount() const { return mesh.indices.size(); }
    MeshData Take();

private:
    // Corners are one vertex when their places (and capsule stretch) agree.
    uint32_t Corner(const MeshVertex& v);
    // Adds the triangle and returns its leading corner.
    MeshVertex& Lead(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);

    MeshData mesh;
    std::vector<bool> provoking;  // per vertex: already the last of a triangle
    std::map<std::array<float, 4>, uint32_t> cornerOf;
};

}  // namespace tusk
