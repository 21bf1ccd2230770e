// HeightField: grid sampling, value-noise ground and a cell-walking ray cast.
#include "engine/terrain/height_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tusk {
namespace {

// Holds ground as a square grid of heights, and answers height, normal and ray queries on it. Each
// cell is split into two triangles along the diagonal from (x+1, z) to (x, z+1); sampling and ray
// casts share that split, so they agree on the surface. The factories build their samples and pass
// them through the constructor, which sets the spacing and height range the queries rely on.
// CellAt maps a position to a cell for both samplers and for the start of a ray's walk.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Unsigned arithmetic wraps, so negative coordinates and overflow are well defined and the same
// inputs give the same ground again.
uint32_t Hash(int x, int z, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(z) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
// and 1 is not reached.
float Lattice(int x, int z, uint32_t seed) { return static_cast<float>(Hash(x, z, seed) >> 8) / 16777216.0f; }

// Smoothly interpolated random values on the integer lattice, 0..1.
float ValueNoise(float x, float z, uint32_t seed) {
    // Floor rather than a plain cast, which rounds towards zero: -0.25 must land in cell -1 with
    // fraction 0.75.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float u = x - fx, v = z - fz;
    // The curve is flat at 0 and 1, so slopes meet without a crease at lattice lines; a fraction
    // of 0.25 becomes 0.15625.
    const float su = u * u * (3 - 2 * u), sv = v * v * (3 - 2 * v);
    const float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
    const float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
    return glm::mix(glm::mix(a, b, su), glm::mix(c, d, su), sv);
}

// One cell needs two samples per side. Widening before the multiplication keeps a large resolution
// from overflowing int.
bool ValidGrid(int resolution, size_t count) {
    return resolution >= 2 && count == static_cast<size_t>(resolution) * static_cast<size_t>(resolution);
}

}  // namespace

// A sample count that doesn't match falls back to a flat 2 by 2 grid at height 0 over the same
// extent: 3 per side with 8 samples ends up that way. The minimum extent keeps the spacing above
// zero, as later code divides by it.
HeightField::HeightField(Vec2 extent, int samplesPerSide, std::vector<float> samples)
    : size(glm::max(extent, Vec2(1e-3f))), resolution(ValidGrid(samplesPerSide, samples.size()) ? samplesPerSide : 2) {
    const bool valid = ValidGrid(samplesPerSide, samples.size());
    heights = valid ? std::move(samples) : std::vector<float>(4, 0.0f);
    // There is one cell fewer than samples per side: 100 units with 5 samples gives a spacing of
    // 25.
    spacing = size / static_cast<float>(resolution - 1);
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    minHeight = *lo;
    maxHeight = *hi;
}

HeightField HeightField::Flat(Vec2 size, int resolution, float height) {
    // Raised here too, or the constructor would reject the grid and lose the requested height.
    const int n = std::max(resolution, 2);
    return HeightField(size, n, std::vector<float>(static_cast<size_t>(n) * n, height));
}

HeightField HeightField::FromNoise(Vec2 size, int resolution, const HeightFieldNoise& noise) {
    const int n = std::max(resolution, 2);
    // Same minimum extent as in the constructor, so noise is taken where the vertices will lie.
    const Vec2 step = glm::max(size, Vec2(1e-3f)) / static_cast<float>(n - 1);
    const int octaves = std::max(noise.octaves, 1);
    const float wavelength = std::max(noise.wavelength, 1e-3f);
    std::vector<float> samples(static_cast<size_t>(n) * n);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            float sum = 0, weight = 0, amplitude = 1, frequency = 1 / wavelength;
            for (int o = 0; o < octaves; ++o) {
                // A different seed per octave keeps their lattices from repeating the same values.
                sum += amplitude * ValueNoise(x * step.x * frequency, z * step.y * frequency, noise.seed + 1013u * o);
                weight += amplitude;
                amplitude *= 0.5f;
                frequency *= 2;
            }
            // Dividing by the total weight, 1.75 for three octaves, keeps heights between 0 and
            // the noise amplitude however many octaves there are.
            samples[static_cast<size_t>(z) * n + x] = noise.amplitude * sum / weight;
        }
    }
    return HeightField(size, n, std::move(samples));
}

// Positions off the grid take the nearest edge. The far edge belongs to the last cell: with 5
// samples spaced 25 apart, x = 100 gives cell 3 with fraction 1, so reading the sample at x + 1
// stays in range.
HeightField::Cell HeightField::CellAt(float x, float z) const {
    const float gx = std::clamp(x / spacing.x, 0.0f, static_cast<float>(resolution - 1));
    const float gz = std::clamp(z / spacing.y, 0.0f, static_cast<float>(resolution - 1));
    const int cx = std::min(static_cast<int>(gx), resolution - 2);
    const int cz = std::min(static_cast<int>(gz), resolution - 2);
    return {cx, cz, gx - cx, gz - cz};
}

float HeightField::SampleHeight(float x, float z) const {
    const Cell c = CellAt(x, z);
    const float h10 = HeightAt(c.x + 1, c.z), h01 = HeightAt(c.x, c.z + 1);
    // The near triangle, measured from h00; the other is measured back from h11. On the diagonal
    // both give h10 * u + h01 * v, so the surface has no step there.
    if (c.u + c.v <= 1) {
        const float h00 = HeightAt(c.x, c.z);
        return h00 + (h10 - h00) * c.u + (h01 - h00) * c.v;
    }
    const float h11 = HeightAt(c.x + 1, c.z + 1);
    return h11 + (h01 - h11) * (1 - c.u) + (h10 - h11) * (1 - c.v);
}

Vec3 HeightField::SampleNormal(float x, float z) const {
    const Cell c = CellAt(x, z);
    const float h10 = HeightAt(c.x + 1, c.z), h01 = HeightAt(c.x, c.z + 1);
    // Slopes of the triangle's plane along x and z.
    const float dx = c.u + c.v <= 1 ? h10 - HeightAt(c.x, c.z) : HeightAt(c.x + 1, c.z + 1) - h01;
    const float dz = c.u + c.v <= 1 ? h01 - HeightAt(c.x, c.z) : HeightAt(c.x + 1, c.z + 1) - h10;
    // This is (-dx / spacing.x, 1, -dz / spacing.y) scaled by both spacings, which saves the
    // divisions and keeps y positive.
    return glm::normalize(Vec3(-dx * spacing.y, spacing.x * spacing.y, -dz * spacing.x));
}

std::optional<HeightFieldHit> HeightField::RaycastCell(int x, int z, const Vec3& origin, const Vec3& direction,
                                                       float tMin, float tMax) const {
    const Vec3 corners[4] = {Vertex(x, z), Vertex(x, z + 1), Vertex(x + 1, z), Vertex(x + 1, z + 1)};
    // Both are wound so that e1 x e2 points up; the reverse order would flip the normals and the
    // det test that drops rays from below.
    static constexpr int kTriangles[2][3] = {{0, 1, 2}, {2, 1, 3}};
    std::optional<HeightFieldHit> best;
    for (const auto& tri : kTriangles) {
        const Vec3 e1 = corners[tri[1]] - corners[tri[0]];
        const Vec3 e2 = corners[tri[2]] - corners[tri[0]];
        const Vec3 p = glm::cross(direction, e2);
        const float det = glm::dot(e1, p);
        if (det <= 1e-12f) continue;  // parallel, or coming up from below
        const Vec3 s = origin - corners[tri[0]];
        const float u = glm::dot(s, p) / det;
        // The slack lets a ray along a shared edge hit a triangle instead of slipping between two.
        if (u < -1e-5f || u > 1 + 1e-5f) continue;
        const Vec3 q = glm::cross(s, e1);
        const float v = glm::dot(direction, q) / det;
        if (v < -1e-5f || u + v > 1 + 1e-5f) continue;
        const float t = glm::dot(e2, q) / det;
        if (t < tMin || t > tMax || (best && t >= best->t)) continue;
        best = HeightFieldHit{t, glm::normalize(glm::cross(e1, e2))};
    }
    return best;
}

std::optional<HeightFieldHit> HeightField::Raycast(const Vec3& origin, const Vec3& direction, float maxT) const {
    // Clip the ray to the grid's box.
    const Vec3 lo(0, minHeight, 0), hi(size.x, maxHeight, size.y);
    float t0 = 0, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        // No division for an axis the ray doesn't move along: it is between the two planes for its
        // whole length or misses the box.
        if (std::abs(direction[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return std::nullopt;
            continue;
        }
        float ta = (lo[i] - origin[i]) / direction[i], tb = (hi[i] - origin[i]) / direction[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return std::nullopt;
    }

    // Walk the cells under the ray nearest first; the first cell with a crossing holds the nearest one.
    const Vec3 start = origin + direction * t0;
    // The clamp in CellAt still gives a valid cell when rounding puts the entry point just
    // outside.
    const Cell first = CellAt(start.x, start.z);
    int cx = first.x, cz = first.z;
    const int stepX = direction.x > 0 ? 1 : -1, stepZ = direction.z > 0 ? 1 : -1;
    const bool movesX = std::abs(direction.x) >= 1e-12f, movesZ = std::abs(direction.z) >= 1e-12f;
    // The ray's t at the next grid line in x, the cell's far side when moving up and its near side
    // otherwise. With spacing 2, cell 3, origin 1 and direction 0.5 that is (8 - 1) / 0.5 = 14,
    // then 4 more per cell.
    float nextX = movesX ? ((cx + (stepX > 0)) * spacing.x - origin.x) / direction.x : kInfinity;
    float nextZ = movesZ ? ((cz + (stepZ > 0)) * spacing.y - origin.z) / direction.z : kInfinity;
    const float deltaX = movesX ? spacing.x / std::abs(direction.x) : kInfinity;
    const float deltaZ = movesZ ? spacing.y / std::abs(direction.z) : kInfinity;
    float enter = t0;
    for (;;) {
        const float exit = std::min({nextX, nextZ, t1});
        // Height is linear in t, so the lowest point within the cell is at one of its ends; a ray
        // above all four corners skips the triangle tests.
        const float lowestRay = std::min(origin.y + direction.y * enter, origin.y + direction.y * exit);
        const float highestGround = std::max({HeightAt(cx, cz), HeightAt(cx + 1, cz), HeightAt(cx, cz + 1),
                                              HeightAt(cx + 1, cz + 1)});
        if (lowestRay <= highestGround + 1e-4f) {
            // Takes the whole clipped range, not enter to exit, so rounding at a cell border can't
            // discard a hit.
            if (auto hit = RaycastCell(cx, cz, origin, direction, t0, t1)) return hit;
        }
        if (exit >= t1) return std::nullopt;
        // On a tie z steps first, and x follows on the next pass after a cell crossed over zero
        // length.
        if (nextX < nextZ) {
            cx += stepX;
            enter = nextX;
            nextX += deltaX;
        } else {
            cz += stepZ;
            enter = nextZ;
            nextZ += deltaZ;
        }
        if (cx < 0 || cz < 0 || cx > resolution - 2 || cz > resolution - 2) return std::nullopt;
    }
}

}  // namespace tusk
