// Baking, the mesh cache and surfaces: what becomes floor, and when a bake is skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "tests/engine/nav/nav_field.h"

namespace tusk {
namespace {

// Checks which geometry turns into floor, when a stored mesh is used in place of a new bake, and
// how a surface ties its mesh to the scene. The builder tests bake hand-made geometry laid on this
// flat slab, whose top is at y = 0, and then ask the mesh for the nearest point within a small
// box. A small box matters there, since a larger one could find other floor and hide a wrong
// result. The cache and surface tests go through the navigation system instead, which keeps its
// files in the fixture's temporary folder.
NavGeometry Ground(float halfSize) {
    NavGeometry geometry;
    geometry.AddBox(Mat4(1), Vec3(0, -0.1f, 0), Vec3(halfSize * 2, 0.2f, halfSize * 2), true);
    return geometry;
}

// Failures are recorded with EXPECT and answered with null, because ASSERT needs a function that
// returns void. Callers therefore assert the pointer before they use it.
std::unique_ptr<NavMesh> Bake(const NavGeometry& geometry) {
    Result<NavMeshData> data = NavMeshBuilder(NavMeshSettings{}).Bake(geometry);
    EXPECT_TRUE(data) << data.ErrorMessage();
    if (!data) return nullptr;
    Result<std::unique_ptr<NavMesh>> mesh = NavMesh::Create(data.Value());
    EXPECT_TRUE(mesh) << mesh.ErrorMessage();
    return mesh ? std::move(mesh.Value()) : nullptr;
}

TEST(NavMeshBuilder, Bake_EmptyGeometry_Fails) {
    const Result<NavMeshData> data = NavMeshBuilder(NavMeshSettings{}).Bake(NavGeometry{});
    EXPECT_FALSE(data);
}

TEST(NavMeshBuilder, Bake_BoxTop_IsFloorOnlyWhenWalkable) {
    for (const bool walkable : {true, false}) {
        NavGeometry geometry = Ground(10);
        // The box is 1 m high and centred at y = 0.5, so it stands on the ground with its top at y
        // = 1.
        geometry.AddBox(Mat4(1), Vec3(0, 0.5f, 0), Vec3(4, 1, 4), walkable);
        const std::unique_ptr<NavMesh> mesh = Bake(geometry);
        ASSERT_TRUE(mesh);
        // The vertical reach of 0.3 is well short of the ground 1 m below, so a point found here
        // can only belong to the top of the box.
        const std::optional<Vec3> onTop = mesh->NearestPoint(Vec3(0, 1, 0), Vec3(0.5f, 0.3f, 0.5f));
        EXPECT_EQ(onTop.has_value(), walkable) << "walkable " << walkable;
        if (onTop) {
            EXPECT_NEAR(onTop->y, 1.0f, 0.25f);
        }
        // The ground beside the box is floor either way.
        EXPECT_TRUE(mesh->NearestPoint(Vec3(7, 0, 7), Vec3(0.5f, 0.3f, 0.5f)));
    }
}

TEST(NavMeshBuilder, Bake_Slope_IsFloorUpToMaxSlope) {
    struct Case {
        float degrees;
        bool floor;
    };
    // The two angles lie on either side of the steepest slope that the default settings accept.
    for (const Case c : {Case{30, true}, Case{60, false}}) {
        // 21 samples at 0.5 m make a ramp 10 m long.
        const int samples = 21;
        std::vector<float> heights(samples * samples);
        // Heights are stored row by row and rise with the column alone. Column 10 is 5 m along, so
        // at 30 degrees it is 5 × 0.577 = 2.89 m high.
        for (int row = 0; row < samples; ++row)
            for (int column = 0; column < samples; ++column)
                heights[row * samples + column] = column * 0.5f * std::tan(glm::radians(c.degrees));
        NavGeometry geometry = Ground(20);
        geometry.AddHeightGrid(Vec3(-5, 0, -5), samples, samples, 0.5f, heights, true);
        const std::unique_ptr<NavMesh> mesh = Bake(geometry);
        ASSERT_TRUE(mesh);
        // The middle of the ramp, 5 m from its low edge. It is 2.89 m up at 30 degrees and 8.66 m
        // at 60, so the flat ground beneath is out of the query's reach.
        const Vec3 middle(0, 5 * std::tan(glm::radians(c.degrees)), 0);
        const std::optional<Vec3> found = mesh->NearestPoint(middle, Vec3(0.5f, 0.5f, 0.5f));
        EXPECT_EQ(found.has_value(), c.floor) << c.degrees << " degrees";
    }
}

// The fixture is made anew for a test, so a mesh stored by one test is not found by another.
class NavCache : public NavField {};

TEST_F(NavCache, LoadMesh_SameGeometryAgain_ReadsCache) {
    const NavGeometry geometry = Ground(15);
    const Result<NavMeshLoadReport> first = nav.LoadMesh(geometry, NavMeshSettings{});
    ASSERT_TRUE(first) << first.ErrorMessage();
    EXPECT_FALSE(first.Value().fromCache);
    const Result<NavMeshLoadReport> second = nav.LoadMesh(geometry, NavMeshSettings{});
    ASSERT_TRUE(second) << second.ErrorMessage();
    EXPECT_TRUE(second.Value().fromCache);
    // The stored mesh must have the same make-up as the baked one, and the query below shows that
    // it can also be used.
    EXPECT_EQ(second.Value().tiles, first.Value().tiles);
    EXPECT_EQ(second.Value().polygons, first.Value().polygons);
    EXPECT_TRUE(nav.Mesh()->NearestPoint(Vec3(3, 0, 3), Vec3(0.5f)));

    // Other geometry, or the same geometry for another agent, is another mesh.
    NavMeshSettings wider;
    wider.agentRadius = 1.0f;
    // The cache already holds the mesh for a half size of 15 with default settings. Changing just
    // the geometry, or just the settings, must miss it.
    EXPECT_FALSE(nav.LoadMesh(Ground(16), NavMeshSettings{}).Value().fromCache);
    EXPECT_FALSE(nav.LoadMesh(geometry, wider).Value().fromCache);
}

TEST_F(NavCache, LoadMesh_DamagedCacheFile_BakesAgain) {
    const NavGeometry geometry = Ground(15);
    ASSERT_TRUE(nav.LoadMesh(geometry, NavMeshSettings{}));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(cache.Path())) files.push_back(entry.path());
    // One bake leaves one file, so the file cut below is the one the next load would read.
    ASSERT_EQ(files.size(), 1u);
    // Half a file still exists under its name, so the load has to notice that the content is
    // broken and not merely that a file is there.
    std::filesystem::resize_file(files[0], std::filesystem::file_size(files[0]) / 2);

    const Result<NavMeshLoadReport> again = nav.LoadMesh(geometry, NavMeshSettings{});
    ASSERT_TRUE(again) << again.ErrorMessage();
    EXPECT_FALSE(again.Value().fromCache);
    // The second bake must also have replaced the broken file, or this load would bake once more.
    EXPECT_TRUE(nav.LoadMesh(geometry, NavMeshSettings{}).Value().fromCache);
}

class NavSurface : public NavField {};

TEST_F(NavSurface, SceneLoad_MakesMeshOfMarkedObjects_UnloadDropsIt) {
    OpenField();
    ASSERT_TRUE(nav.Mesh());
    // Small enough that a query in the middle of the wall, 0.5 m from its faces, cannot reach the
    // floor on either side.
    const Vec3 small(0.2f, 0.5f, 0.2f);
    EXPECT_TRUE(nav.Mesh()->NearestPoint(Vec3(0, 0, 5), small));
    EXPECT_FALSE(nav.Mesh()->NearestPoint(Vec3(0, 0, 0), small)) << "inside the wall";
    EXPECT_TRUE(nav.Mesh()->NearestPoint(Vec3(kWallEnd + 2, 0, 0), small)) << "past the wall's end";

    // Opening another scene unloads the field and its surface, and the new scene has no surface to
    // make a mesh.
    Open("Empty", [](Scene&) {});
    EXPECT_FALSE(nav.Mesh());
}

}  // namespace
}  // namespace tusk
