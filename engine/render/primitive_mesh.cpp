// Primitive meshes. Every shape is convex around the origin, so "outward" is "away from the centre".
#include "engine/render/primitive_mesh.h"

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace tusk {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

struct Corner {
    Vec3 position;
    Vec3 normal;  // smooth normal; ignored when faceted
    float stretch = 0;
};

class Builder {
public:
    explicit Builder(PartShading shading) : flat(shading == PartShading::Flat) {}

    // Adds a triangle facing outward; faceted shading gives it one normal.
    void Triangle(Corner a, Corner b, Corner c, bool forceFlat = false) {
        Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        const Vec3 centre = (a.position + b.position + c.position) / 3.0f;
        if (glm::length(face) < 1e-7f) face = a.normal + b.normal + c.normal;  // the capsule's zero-height band
        if (glm::dot(face, centre) < 0) {
            std::swap(b, c);
            face = -face;
        }
        const Vec3 faceNormal = glm::normalize(face);
        const bool faceted = flat || forceFlat;
        for (const Corner* corner : {&a, &b, &c})
            mesh.indices.push_back(Index(Vertex(*corner, faceted ? faceNormal : corner->normal)));
    }
    void Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d, bool forceFlat = false) {
        Triangle(a, b, c, forceFlat);
        Triangle(a, c, d, forceFlat);
    }
    bool Flat() const { return flat; }
    MeshData Take() { return std::move(mesh); }

private:
    // Corners shared by neighbouring triangles are one vertex, so a software vertex stage shades each
    // once instead of once per triangle. Faceted triangles are lit by their own plane, so theirs share
    // a vertex wherever they meet, whatever their normals (the first face's is kept).
    uint32_t Index(const MeshVertex& v) {
        const Vec3 normal = flat ? Vec3(0) : v.normal;
        const std::array<float, 7> key{v.position.x, v.position.y, v.position.z, normal.x,
                                       normal.y,     normal.z,     v.stretch};
        const auto [found, added] = indexOf.try_emplace(key, static_cast<uint32_t>(mesh.vertices.size()));
        if (added) mesh.vertices.push_back(v);
        return found->second;
    }

    static MeshVertex Vertex(const Corner& c, Vec3 normal) {
        MeshVertex v;
        v.position = c.position;
        v.normal = normal;
        v.stretch = c.stretch;
        return v;
    }

    bool flat;
    MeshData mesh;
    std::map<std::array<float, 7>, uint32_t> indexOf;
};

void BuildBox(Builder& b) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-0.5f, 0.5f}) {
            Vec3 n(0), u(0), v(0);
            n[axis] = side * 2;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const Vec3 c = n * 0.5f;
            b.Quad({c - u - v, n}, {c + u - v, n}, {c + u + v, n}, {c - u + v, n}, true);
        }
    }
}

// An icosahedron split `levels` times, pushed out to the sphere of diameter 1.
void BuildSphere(Builder& b, int levels) {
    const float t = (1 + std::sqrt(5.0f)) / 2;
    std::vector<Vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : points) p = glm::normalize(p);
    std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (int level = 0; level < levels; ++level) {
        std::map<std::pair<int, int>, int> middles;
        auto middle = [&](int i, int j) {
            const auto key = std::minmax(i, j);
            auto found = middles.find(key);
            if (found != middles.end()) return found->second;
            points.push_back(glm::normalize(points[i] + points[j]));
            return middles[key] = static_cast<int>(points.size()) - 1;
        };
        std::vector<std::array<int, 3>> finer;
        for (const auto& f : faces) {
            const int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
            finer.insert(finer.end(), {{f[0], ab, ca}, {f[1], bc, ab}, {f[2], ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(finer);
    }
    for (const auto& f : faces) {
        auto corner = [&](int i) { return Corner{points[i] * 0.5f, points[i]}; };
        b.Triangle(corner(f[0]), corner(f[1]), corner(f[2]));
    }
}

Vec3 Ring(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// The angle of step `i` of `segments` round the Y axis; the last step lands exactly on the first, so the
// seam's corners are the same points.
float Turn(int i, int segments) { return kTau * (i % segments) / segments; }

// A flat disc of diameter 1 at height `y`, facing away from the centre: a fan from one rim corner
// needs two triangles fewer than a fan from the middle.
void BuildCap(Builder& b, int segments, float y) {
    const Vec3 out(0, y * 2, 0);
    const Corner first{Ring(0, 0.5f, y), out};
    for (int i = 1; i + 1 < segments; ++i)
        b.Triangle(first, {Ring(Turn(i, segments), 0.5f, y), out}, {Ring(Turn(i + 1, segments), 0.5f, y), out}, true);
}

void BuildCylinder(Builder& b, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = Turn(i, segments), a1 = Turn(i + 1, segments);
        const Vec3 n0 = Ring(a0, 1, 0), n1 = Ring(a1, 1, 0);
        b.Quad({Ring(a0, 0.5f, -0.5f), n0}, {Ring(a1, 0.5f, -0.5f), n1}, {Ring(a1, 0.5f, 0.5f), n1},
               {Ring(a0, 0.5f, 0.5f), n0});
    }
    for (float y : {-0.5f, 0.5f}) BuildCap(b, segments, y);
}

void BuildCone(Builder& b, int segments) {
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    auto sideNormal = [](float angle) { return glm::normalize(Vec3(std::cos(angle), 0.5f, std::sin(angle))); };
    for (int i = 0; i < segments; ++i) {
        const float a0 = Turn(i, segments), a1 = Turn(i + 1, segments);
        b.Triangle({Vec3(0, 0.5f, 0), sideNormal((a0 + a1) / 2)}, {Ring(a0, 0.5f, -0.5f), sideNormal(a0)},
                   {Ring(a1, 0.5f, -0.5f), sideNormal(a1)});
    }
    BuildCap(b, segments, -0.5f);
}

// A sphere of diameter 1 cut at the equator; the halves carry stretch -1/+1 and a band joins them.
void BuildCapsule(Builder& b, int segments, int ringsPerHalf) {
    struct Row {
        float latitude;
        float stretch;
    };
    std::vector<Row> rows;
    const float quarterTurn = std::numbers::pi_v<float> / 2;
    for (int r = 0; r <= ringsPerHalf; ++r) rows.push_back({quarterTurn * (1 - float(r) / ringsPerHalf), 1});
    for (int r = 0; r <= ringsPerHalf; ++r) rows.push_back({-quarterTurn * float(r) / ringsPerHalf, -1});
    auto corner = [&](const Row& row, float angle) {
        // At the poles every angle gives the pole itself.
        const float across = row.latitude == quarterTurn || row.latitude == -quarterTurn ? 0 : std::cos(row.latitude);
        const Vec3 n(across * std::cos(angle), std::sin(row.latitude), across * std::sin(angle));
        return Corner{n * 0.5f, n, row.stretch};
    };
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        for (int i = 0; i < segments; ++i) {
            const float a0 = Turn(i, segments), a1 = Turn(i + 1, segments);
            const Corner p00 = corner(rows[r], a0), p01 = corner(rows[r], a1);
            const Corner p10 = corner(rows[r + 1], a0), p11 = corner(rows[r + 1], a1);
            if (r == 0) b.Triangle(p00, p10, p11);
            else if (r + 2 == rows.size()) b.Triangle(p00, p01, p10);
            else b.Quad(p00, p01, p11, p10);
        }
    }
}

}  // namespace

MeshData BuildPrimitiveMesh(PartShape shape, PartShading shading, PartDetail detail) {
    Builder b(shading);
    // Facet counts by [smooth][detail]: low-poly on purpose, and triangles are what a frame pays for.
    const int smooth = b.Flat() ? 0 : 1, level = static_cast<int>(detail);
    constexpr int kSphereLevels[2][kPartDetailCount] = {{1, 0, 0}, {1, 0, 0}};
    constexpr int kRoundSegments[2][kPartDetailCount] = {{7, 4, 3}, {14, 7, 3}};
    constexpr int kCapsuleRings[2][kPartDetailCount] = {{3, 2, 1}, {5, 3, 1}};
    const int segments = kRoundSegments[smooth][level];
    switch (shape) {
        case PartShape::Box: BuildBox(b); break;
        case PartShape::Sphere: BuildSphere(b, kSphereLevels[smooth][level]); break;
        case PartShape::Cylinder: BuildCylinder(b, segments); break;
        case PartShape::Cone: BuildCone(b, segments); break;
        case PartShape::Capsule: BuildCapsule(b, segments, kCapsuleRings[smooth][level]); break;
    }
    return b.Take();
}

}  // namespace tusk
