// NavGeometry: boxes and terrain grids as triangles wound so that their normals face outwards.
#include "engine/nav/nav_geometry.h"

#include <array>
#include <cassert>

#include "engine/nav/detail/nav_hash.h"

namespace tusk {
namespace {

// Corner i of a unit box has x = bit 0, y = bit 1, z = bit 2. Each face lists its corners so that
// (b - a) × (c - a) points out of the box, which is how the baker tells floors from ceilings.
constexpr std::array<std::array<int, 4>, 6> kBoxFaces{{
    {2, 6, 7, 3},  // +Y
    {1, 5, 4, 0},  // -Y
    {1, 3, 7, 5},  // +X
    {4, 6, 2, 0},  // -X
    {4, 5, 7, 6},  // +Z
    {2, 3, 1, 0},  // -Z
}};

}  // namespace

int NavGeometry::AddVertex(const Vec3& v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices.size() / 3) - 1;
}

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool isWalkable) {
    const int first = AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
    walkable.push_back(isWalkable ? 1 : 0);
}

void NavGeometry::AddBox(const Mat4& toWorld, const Vec3& center, const Vec3& size, bool isWalkable) {
    std::array<int, 8> corner{};
    for (int i = 0; i < 8; ++i) {
        const Vec3 unit(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        corner[i] = AddVertex(Vec3(toWorld * Vec4(center + unit * size, 1)));
    }
    for (const auto& face : kBoxFaces) {
        triangles.insert(triangles.end(), {corner[face[0]], corner[face[1]], corner[face[2]]});
        triangles.insert(triangles.end(), {corner[face[0]], corner[face[2]], corner[face[3]]});
        walkable.insert(walkable.end(), 2, isWalkable ? 1 : 0);
    }
}

void NavGeometry::AddHeightGrid(const Vec3& origin, int columns, int rows, float spacing,
                                std::span<const float> heights, bool isWalkable) {
    assert(columns >= 2 && rows >= 2 && heights.size() == static_cast<size_t>(columns * rows));
    const int first = static_cast<int>(vertices.size() / 3);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            AddVertex(origin + Vec3(column * spacing, heights[row * columns + column], row * spacing));
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            const int v00 = first + row * columns + column;
            const int v10 = v00 + 1;
            const int v01 = v00 + columns;
            const int v11 = v01 + 1;
            triangles.insert(triangles.end(), {v00, v01, v10, v10, v01, v11});
            walkable.insert(walkable.end(), 2, isWalkable ? 1 : 0);
        }
    }
}

void NavGeometry::Append(const NavGeometry& other) {
    const int offset = static_cast<int>(vertices.size() / 3);
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int index : other.triangles) triangles.push_back(index + offset);
    walkable.insert(walkable.end(), other.walkable.begin(), other.walkable.end());
}

uint64_t NavGeometry::Hash() const {
    NavHash hash;
    hash.AddRange(vertices);
    hash.AddRange(triangles);
    hash.AddRange(walkable);
    return hash.Value();
}

}  // namespace tusk
