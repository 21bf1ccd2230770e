// Tests for the terrain mesh: it is the height field's own surface, and faces take colours by height and slope.
#include <gtest/gtest.h>

#include "engine/physics/height_field.h"
#include "engine/render/terrain_mesh.h"

namespace tusk {
namespace {

// Builds meshes from noise height fields and holds them against the field they came from. The
// first test walks every triangle and compares corners, middle, winding and normal with the
// field's own sampling. The second checks that the chunks cut the index list into ranges and bound
// their vertices. The last asks for single face colours without building a mesh.
TEST(TerrainMesh, Triangles_AreTheHeightFieldsOwnFacingUp) {
    const HeightField field = HeightField::FromNoise({30, 20}, 7, {.seed = 3, .amplitude = 6});
    const Vec3 origin(1, 2, 3);
    const MeshData mesh = BuildTerrainMesh(field, TerrainPalette{}, origin).mesh;
    // Seven samples a side leave 6 x 6 cells, and two triangles a cell make 72.
    ASSERT_EQ(mesh.TriangleCount(), 2u * 6 * 6);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        // Each corner lies on the field, and the middle of each face agrees with its sampling.
        for (const MeshVertex* v : {&a, &b, &c}) {
            // The mesh is built shifted by the origin, while the field samples in its own space,
            // so the shift comes off first.
            const Vec3 local = v->position - origin;
            EXPECT_NEAR(local.y, field.SampleHeight(local.x, local.z), 1e-4f);
        }
        const Vec3 middle = (a.position + b.position + c.position) / 3.0f - origin;
        EXPECT_NEAR(middle.y, field.SampleHeight(middle.x, middle.z), 1e-3f);
        // The cross product depends on corner order: a triangle wound the other way would give a
        // negative y here.
        const Vec3 face = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        EXPECT_GT(face.y, 0);
        // The last corner leads the triangle: it carries the face's normal.
        EXPECT_NEAR(glm::dot(c.normal, face), 1, 1e-4f);
    }
}

TEST(TerrainMesh, Chunks_SplitTheTrianglesAndHoldTheirCornersInTheirSpheres) {
    const HeightField field = HeightField::FromNoise({100, 60}, 41, {.seed = 5, .amplitude = 9});
    const TerrainMesh terrain = BuildTerrainMesh(field, TerrainPalette{}, Vec3(0));
    ASSERT_EQ(terrain.chunks.size(), 25u);  // 40 cells: five chunks of 8 each way
    // Each chunk must start where the one before ended, so the ranges have no gap or overlap; the
    // total after the loop shows that none are missing at the end.
    uint32_t next = 0;
    for (const TerrainChunk& chunk : terrain.chunks) {
        EXPECT_EQ(chunk.firstIndex, next);
        next += chunk.indexCount;
        for (uint32_t i = chunk.firstIndex; i < chunk.firstIndex + chunk.indexCount; ++i)
            EXPECT_LE(glm::distance(terrain.mesh.vertices[terrain.mesh.indices[i]].position, chunk.center),
                      chunk.radius + 1e-3f);
    }
    EXPECT_EQ(next, terrain.mesh.indices.size());
}

TEST(TerrainMesh, FaceColour_FollowsHeightAndSlope) {
    TerrainPalette palette;
    palette.variation = 0;
    palette.snowHeight = 12;
    auto rgb = [](const Color& c) { return Vec3(c.r, c.g, c.b); };
    // The steep normal has y of about 0.62, a slope of some 51 degrees.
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
        const Vec3 color = TerrainFaceColor(palette, c.height, c.normal, 0);
        EXPECT_NEAR(glm::distance(color, c.expected), 0, 1e-3f) << "height " << c.height;
    }
    const Vec3 grass = TerrainFaceColor(palette, 2.0f, up, 0);
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);
}

}  // namespace
}  // namespace tusk
