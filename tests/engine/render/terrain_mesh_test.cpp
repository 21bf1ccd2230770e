// Tests for the terrain mesh: it is the height field's own surface, and faces take colours by height and slope.
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "engine/terrain/height_field.h"
#include "engine/render/terrain_mesh.h"

namespace tusk {
namespace {

// Builds terrain meshes from noise height fields and checks them against the field itself: surface
// and winding, the split into chunks, the coarse level of each chunk, and the colour rule. A mesh
// has one vertex list and one index list, and each chunk names a full and a coarse range within
// those indices. The tests therefore reach a position by going from range to index to vertex.
// Fixed seeds keep the ground the same from run to run.
TEST(TerrainMesh, Triangles_AreTheHeightFieldsOwnFacingUp) {
    const HeightField field = HeightField::FromNoise({30, 20}, 7, {.seed = 3, .amplitude = 6});
    const Vec3 origin(1, 2, 3);
    const TerrainMesh terrain = BuildTerrainMesh(field, TerrainPalette{}, origin);
    const MeshData& mesh = terrain.mesh;
    ASSERT_EQ(terrain.chunks.size(), 1u);
    const TerrainRange full = terrain.chunks[0].full;
    // Seven samples a side make 6 x 6 cells, each of two triangles with three indices: 216 in all,
    // few enough for one chunk.
    ASSERT_EQ(full.indexCount, 3u * 2 * 6 * 6);
    for (size_t i = full.firstIndex; i < full.firstIndex + full.indexCount; i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        // Each corner lies on the field, and the middle of each face agrees with its sampling.
        for (const MeshVertex* v : {&a, &b, &c}) {
            // Vertices include the origin but the field is sampled in its own space, so the origin
            // comes off first. Being non-zero on every axis, it shows up an offset that was left
            // out or applied twice.
            const Vec3 local = v->position - origin;
            EXPECT_NEAR(local.y, field.SampleHeight(local.x, local.z), 1e-4f);
        }
        // Corners fit the field whichever diagonal splits a cell. The middle of a face lies inside
        // the triangle, so it matches only if mesh and field use the same diagonal.
        const Vec3 middle = (a.position + b.position + c.position) / 3.0f - origin;
        EXPECT_NEAR(middle.y, field.SampleHeight(middle.x, middle.z), 1e-3f);
        // The cross product follows the index order, so a positive y proves the winding as well as
        // the slope: swapping two corners would turn it downwards.
        const Vec3 face = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        EXPECT_GT(face.y, 0);
        // Lit smoothly: each corner carries the ground's normal there, close to the faces around it.
        for (const MeshVertex* v : {&a, &b, &c}) EXPECT_GT(glm::dot(v->normal, face), 0.5f);
    }
}

TEST(TerrainMesh, Chunks_SplitTheTrianglesAndHoldTheirCornersInTheirSpheres) {
    const HeightField field = HeightField::FromNoise({100, 60}, 41, {.seed = 5, .amplitude = 9});
    const TerrainMesh terrain = BuildTerrainMesh(field, TerrainPalette{}, Vec3(0));
    ASSERT_EQ(terrain.chunks.size(), 25u);  // 40 cells: five chunks of 8 each way
    // This is the spacing along x, 100 / 40 = 2.5; along z it is 60 / 40 = 1.5.
    EXPECT_FLOAT_EQ(terrain.cellSize, 2.5f);
    // Every chunk's full level, then every chunk's coarse one, one after another.
    uint32_t next = 0;
    // The loop runs over pointers to members, so the same checks serve both levels. The counter
    // isn't reset between them: the first coarse range must start where the last full one ends.
    for (auto level : {&TerrainChunk::full, &TerrainChunk::coarse}) {
        for (const TerrainChunk& chunk : terrain.chunks) {
            const TerrainRange& range = chunk.*level;
            EXPECT_EQ(range.firstIndex, next);
            next += range.indexCount;
            for (uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i)
                EXPECT_LE(glm::distance(terrain.mesh.vertices[terrain.mesh.indices[i]].position, chunk.center),
                          chunk.radius + 1e-3f);
        }
    }
    // No index may be left over outside the ranges.
    EXPECT_EQ(next, terrain.mesh.indices.size());
}

// The edges of a range's triangles that lie on the chunk's border, and the area the range covers seen
// from above.
struct RangeOutline {
    // Edges are compared by exact coordinates, not by index, so two ranges match even if they use
    // separate copies of a vertex.
    std::set<std::pair<std::array<float, 3>, std::array<float, 3>>> borderEdges;
    float area = 0;
    size_t triangles = 0;
};

RangeOutline Outline(const TerrainMesh& terrain, const TerrainRange& range, Vec2 low, Vec2 high) {
    RangeOutline out;
    auto onBorder = [&](Vec3 a, Vec3 b) {
        // Both ends must lie on the same border line. An edge that only touches the border with
        // one end, or cuts across a corner, doesn't count.
        auto same = [](float u, float v, float w) { return std::abs(u - w) < 1e-4f && std::abs(v - w) < 1e-4f; };
        return same(a.x, b.x, low.x) || same(a.x, b.x, high.x) || same(a.z, b.z, low.y) || same(a.z, b.z, high.y);
    };
    auto key = [](Vec3 p) { return std::array<float, 3>{p.x, p.y, p.z}; };
    for (uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; i += 3) {
        const Vec3 p[3] = {terrain.mesh.vertices[terrain.mesh.indices[i]].position,
                           terrain.mesh.vertices[terrain.mesh.indices[i + 1]].position,
                           terrain.mesh.vertices[terrain.mesh.indices[i + 2]].position};
        // The y part of the cross product is twice the triangle's area projected onto the ground
        // plane, so height differences between the levels don't affect it.
        out.area += 0.5f * std::abs(glm::cross(p[1] - p[0], p[2] - p[0]).y);
        ++out.triangles;
        for (int e = 0; e < 3; ++e) {
            const Vec3 a = p[e], b = p[(e + 1) % 3];
            // Ordering the two ends makes an edge equal to its reverse. minmax returns references
            // to the temporary keys, so its result has to be copied into the set within this same
            // statement.
            if (onBorder(a, b)) out.borderEdges.insert(std::minmax(key(a), key(b)));
        }
    }
    return out;
}

TEST(TerrainMesh, CoarseChunks_CoverTheSameGround_AndMeetEveryNeighbourOnTheFullGridsEdges) {
    // 44 cells: chunks of 8, 8, 8, 8, 8 and 4 each way, all halved; 41 cells would end in a single one.
    struct Case {
        int resolution;
        size_t coarseChunks;
    };
    // With 42 samples there are 41 cells, so the sixth chunk each way is one cell wide and can't
    // be halved. That leaves 5 x 5 = 25 of the 36 chunks with fewer triangles.
    for (const Case& c : {Case{45, 36}, Case{42, 25}}) {
        const HeightField field = HeightField::FromNoise({100, 80}, c.resolution, {.seed = 9, .amplitude = 12});
        const TerrainMesh terrain = BuildTerrainMesh(field, TerrainPalette{}, Vec3(0));
        size_t coarser = 0;
        for (const TerrainChunk& chunk : terrain.chunks) {
            // The bounds start inside out, so the first vertex sets both. They come from the full
            // level and serve both outlines, which holds the coarse level to the same border.
            Vec2 low(1e30f), high(-1e30f);
            for (uint32_t i = chunk.full.firstIndex; i < chunk.full.firstIndex + chunk.full.indexCount; ++i) {
                const Vec3 p = terrain.mesh.vertices[terrain.mesh.indices[i]].position;
                low = glm::min(low, Vec2(p.x, p.z));
                high = glm::max(high, Vec2(p.x, p.z));
            }
            const RangeOutline full = Outline(terrain, chunk.full, low, high);
            const RangeOutline coarse = Outline(terrain, chunk.coarse, low, high);
            // Equal border edges mean that a coarse chunk can sit beside a full one without
            // cracks, as neither has a vertex the other lacks along the seam.
            EXPECT_EQ(coarse.borderEdges, full.borderEdges);
            EXPECT_NEAR(coarse.area, full.area, 1e-3f * full.area);
            if (coarse.triangles < full.triangles) ++coarser;
        }
        EXPECT_EQ(coarser, c.coarseChunks) << c.resolution;
    }
}

TEST(TerrainMesh, GroundColour_FollowsHeightAndSlope) {
    TerrainPalette palette;
    palette.snowHeight = 12;
    auto rgb = [](const Color& c) { return Vec3(c.r, c.g, c.b); };
    // Once normalised, the steep normal has a y of about 0.62, which is ground tilted some 51
    // degrees.
    const Vec3 up(0, 1, 0), steep = glm::normalize(Vec3(1, 0.8f, 0));
    struct Case {
        float height;
        Vec3 normal;
        Vec3 expected;
    };
    const Case cases[] = {
        {0.0f, up, rgb(palette.sand)},
        {palette.meadowHeight, up, rgb(palette.meadow)},
        {3.0f, steep, rgb(palette.rock)},
        {20.0f, up, rgb(palette.snow)},
    };
    for (const Case& c : cases) {
        const Vec3 color = TerrainColor(palette, c.height, c.normal);
        EXPECT_NEAR(glm::distance(color, c.expected), 0, 1e-3f) << "height " << c.height;
    }
    // Between the sand and meadow heights only the green cast is checked, not an exact colour, so
    // the blend can be tuned.
    const Vec3 grass = TerrainColor(palette, 2.0f, up);
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);
}

}  // namespace
}  // namespace tusk
