// NavGeometry: the world-space triangles a navigation mesh is baked from, each walkable or an obstacle.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace tusk {

class NavGeometry {
public:
    // A walkable triangle is floor where its slope allows; an obstacle triangle blocks but is never floor.
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool walkable);
    // A box of `size` around `center`, both in the space that `toWorld` maps into the world.
    void AddBox(const Mat4& toWorld, const Vec3& center, const Vec3& size, bool walkable);
    // A terrain grid: `heights` holds columns × rows samples, row by row along +Z, `spacing` apart,
    // the first at `origin` (whose y is added to every height).
    void AddHeightGrid(const Vec3& origin, int columns, int rows, float spacing, std::span<const float> heights,
                       bool walkable);
    void Append(const NavGeometry& other);

    bool Empty() const { return triangles.empty(); }
    int TriangleCount() const { return static_cast<int>(walkable.size()); }
    // x, y, z of each vertex in turn; three vertex indices per triangle; one flag per triangle.
    const std::vector<float>& Vertices() const { return vertices; }
    const std::vector<int>& Triangles() const { return triangles; }
    const std::vector<uint8_t>& WalkableFlags() const { return walkable; }
    // Changes whenever any vertex, triangle or flag does: the key of a cached mesh.
    uint64_t Hash() const;

private:
    int AddVertex(const Vec3& v);

    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<uint8_t> walkable;
};

}  // namespace tusk
