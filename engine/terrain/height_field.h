// HeightField: a terrain's grid of heights, shared by its collider and whoever draws or walks on it.
//
// Local space: the grid's corner sample (0, 0) sits at the origin; x runs along +X over `Size().x` metres,
// z along +Z over `Size().y` metres, heights along +Y. Sample (x, z) is at (x * spacing.x, height, z * spacing.y).
// Each cell is split into two triangles by the diagonal from sample (x+1, z) to (x, z+1):
//   (x, z), (x, z+1), (x+1, z)   and   (x+1, z), (x, z+1), (x+1, z+1).
// Sampling, ray casts and the physics shape all use this split, so a mesh drawn from it matches them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace tusk {

// Rolling ground from layered value noise: `octaves` layers, the first with bumps `wavelength` metres
// apart, each next one twice as fine and half as tall. Heights lie in [0, amplitude].
struct HeightFieldNoise {
    uint32_t seed = 0;
    float amplitude = 10;
    int octaves = 4;
    float wavelength = 64;
};

struct HeightFieldHit {
    float t;      // along the ray, in units of the direction given
    Vec3 normal;  // unit, local space
};

class HeightField {
public:
    // `samples` holds samplesPerSide² heights, rows of constant z, x fastest, over `extent` metres (x, z).
    // A resolution below 2 or a wrong count gives a flat field at height 0.
    HeightField(Vec2 extent, int samplesPerSide, std::vector<float> samples);
    static HeightField Flat(Vec2 size, int resolution, float height = 0);
    static HeightField FromNoise(Vec2 size, int resolution, const HeightFieldNoise& noise);

    Vec2 Size() const { return size; }
    int Resolution() const { return resolution; }
    Vec2 Spacing() const { return spacing; }
    float MinHeight() const { return minHeight; }
    float MaxHeight() const { return maxHeight; }
    const std::vector<float>& Heights() const { return heights; }
    float HeightAt(int x, int z) const { return heights[static_cast<size_t>(z) * resolution + x]; }
    Vec3 Vertex(int x, int z) const { return {x * spacing.x, HeightAt(x, z), z * spacing.y}; }

    // Height of the surface above local (x, z); outside the grid the nearest edge is used.
    float SampleHeight(float x, float z) const;
    // Upward unit normal of the triangle above local (x, z).
    Vec3 SampleNormal(float x, float z) const;

    // First crossing of the surface from above by origin + t * direction, 0 ≤ t ≤ maxT (local space).
    // The surface is one-sided: rays coming up from below pass through.
    std::optional<HeightFieldHit> Raycast(const Vec3& origin, const Vec3& direction, float maxT) const;

private:
    struct Cell {
        int x, z;
        float u, v;  // 0..1 inside the cell
    };
    Cell CellAt(float x, float z) const;
    // The cell's two triangles, nearest crossing within [tMin, tMax].
    std::optional<HeightFieldHit> RaycastCell(int x, int z, const Vec3& origin, const Vec3& direction, float tMin,
                                              float tMax) const;

    Vec2 size;
    int resolution;
    Vec2 spacing;
    std::vector<float> heights;
    float minHeight = 0;
    float maxHeight = 0;
};

}  // namespace tusk
