// Tests for PropScatter: the same seed gives the same ground, copies keep to the area, off the clearing
// and near their cluster, and a StandOnGround after it sets them on the terrain.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/terrain_collider.h"
#include "engine/terrain/height_field.h"
#include "kit/path/stand_on_ground.h"
#include "kit/scenery/prop_scatter.h"
#include "tests/kit/kit_world.h"

namespace tusk::test {
namespace {

// Strews copies of counting templates over a rectangle and checks where they land. Strew sets up a
// PropScatter on a new object and runs one frame, in which the copies appear as children; Places
// then reads their positions in the object's own space. Tests compare whole lists of places or
// measure each one against the area, the clearing and the cluster radius. Seeds are fixed, so
// checks that rest on the spread of the draws give the same answer on each run.
class Scatter : public KitWorld {
protected:
    // A scatter of `groups` on a new object at `position`, run through its first frame.
    GameObject& Strew(int seed, std::vector<ScatterGroup> groups, Vec3 position = {0, 0, 0}) {
        GameObject& object = Spawn("Props", position);
        auto* scatter = object.AddComponent<PropScatter>();
        scatter->seed = seed;
        // The two components are x and z. The clearing, x 0 to 20 and z -5 to 15, lies wholly
        // inside this area.
        scatter->areaMin = {-40, -30};
        scatter->areaMax = {40, 30};
        scatter->clearingMin = {0, -5};
        scatter->clearingMax = {20, 15};
        scatter->groups = std::move(groups);
        // The copies are made in this frame, so the fields must all be set before it.
        Frames(1);
        return object;
    }
    static std::vector<Vec3> Places(const GameObject& object) {
        std::vector<Vec3> out;
        // Keeps the order of the children, which the tests use to tell groups and cluster centres
        // apart.
        for (const auto& child : object.Children()) out.push_back(child->GetTransform().LocalPosition());
        return out;
    }

    CountingTemplate tree{"tree"};
    CountingTemplate rock{"rock"};
};

TEST_F(Scatter, SameSeed_SameGround_AnotherSeed_Another) {
    // Twelve clusters of three trees make 36 and twenty single rocks make 20, hence 56 places.
    const std::vector<ScatterGroup> groups{{&tree, 12, 3, 4, {0.8f, 1.2f}, 2}, {&rock, 20, 1, 0, {1, 1}, 0}};
    const std::vector<Vec3> first = Places(Strew(5, groups));
    EXPECT_EQ(first.size(), 56u);
    // Read before the next Strew, since the templates go on counting across scatters.
    EXPECT_EQ(tree.built, 36);
    EXPECT_EQ(Places(Strew(5, groups)), first);
    EXPECT_NE(Places(Strew(6, groups)), first);
}

TEST_F(Scatter, Copies_KeepToTheArea_AndOffTheClearing) {
    const float keepClear = 8;
    // The object stands away from the origin while the limits below stay the same, which shows
    // that area and clearing are measured from the object.
    const GameObject& object = Strew(9, {{&tree, 30, 4, 6, {1, 1}, keepClear}, {&rock, 40, 1, 0, {1, 1}, 0}}, {100, 3, -50});
    const std::vector<Vec3> all = Places(object);
    // Groups are strewn in order, so the 40 rocks are the last children and cutting them off
    // leaves the trees.
    const std::vector<Vec3> places(all.begin(), all.end() - 40);
    ASSERT_GT(places.size(), 100u) << "a few may find no room, most do";
    for (size_t i = 0; i < places.size(); ++i) {
        const Vec3& p = places[i];
        SCOPED_TRACE(::testing::Message() << "copy " << i << " at " << p.x << ", " << p.z);
        EXPECT_TRUE(p.x >= -40 && p.x <= 40 && p.z >= -30 && p.z <= 30);
        EXPECT_NEAR(p.y, 0, 1e-4f);
        // Distance from the clearing's rectangle, taken per axis and zero on an axis where the
        // copy is within its span. For a copy at (-6, 23) the axes give 6 and 8, so the distance
        // is 10, which passes.
        const Vec2 outside = glm::max(glm::max(Vec2(0, -5) - Vec2(p.x, p.z), Vec2(p.x, p.z) - Vec2(20, 15)), Vec2(0));
        EXPECT_GE(glm::length(outside), keepClear);
    }
    // The clearing covers 400 of the area's 4800 square units, so even draws would put about three
    // of the 40 rocks in it.
    const auto inClearing = std::count_if(all.end() - 40, all.end(), [](const Vec3& p) {
        return p.x >= 0 && p.x <= 20 && p.z >= -5 && p.z <= 15;
    });
    EXPECT_GT(inClearing, 0) << "a group that keeps no distance goes into the clearing too";
}

TEST_F(Scatter, ACluster_StaysWithinItsRadius_AndSpreadsOverIt) {
    const float radius = 5;
    const std::vector<Vec3> places = Places(Strew(2, {{&tree, 1, 30, radius, {1, 1}, 0}}));
    ASSERT_EQ(places.size(), 30u);
    float farthest = 0;
    // The first copy serves as the cluster's centre. Two other copies may lie up to twice the
    // radius apart, so distances are taken from this one alone.
    for (const Vec3& p : places) farthest = std::max(farthest, glm::distance(p, places[0]));
    EXPECT_LE(farthest, radius + 1e-3f);
    EXPECT_GT(farthest, radius / 2) << "not all heaped on the centre";
}

TEST_F(Scatter, Copies_TurnAndScaleWithinTheirRange) {
    const GameObject& object = Strew(3, {{&rock, 40, 1, 0, {0.5f, 2.0f}, 0}});
    // Both start outside the range of 0.5 to 2, so the first copy replaces them.
    float smallest = 10, largest = 0;
    std::vector<float> yaws;
    for (const auto& child : object.Children()) {
        const Vec3 scale = child->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, scale.z);
        EXPECT_FLOAT_EQ(scale.x, scale.y);
        smallest = std::min(smallest, scale.x);
        largest = std::max(largest, scale.x);
        const Vec3 forward = child->GetTransform().Forward();
        EXPECT_NEAR(forward.y, 0, 1e-4f) << "turned about the vertical only";
    }
    EXPECT_GE(smallest, 0.5f);
    EXPECT_LE(largest, 2.0f);
    // This limit and the next each cut off a fifth of the range, where 40 even draws would hardly
    // all miss.
    EXPECT_LT(smallest, 0.8f) << "the draws spread over the range";
    EXPECT_GT(largest, 1.7f);
}

TEST_F(Scatter, WithStandOnGroundAfterIt_CopiesStandOnTheTerrain) {
    // The terrain is 100 by 100 from this corner, so it spans -50 to 50 on x and z and reaches
    // past the scatter area on each side.
    GameObject& ground = Spawn("Ground", {-50, 2, -50});
    auto* terrain = ground.AddComponent<TerrainCollider>();
    terrain->SetHeightField(std::make_shared<HeightField>(
        HeightField::FromNoise({100, 100}, 33, {.seed = 4, .amplitude = 8, .octaves = 3, .wavelength = 30})));
    GameObject& object = Spawn("Props", {0, 0, 0});
    auto* scatter = object.AddComponent<PropScatter>();
    scatter->areaMin = {-45, -45};
    scatter->areaMax = {45, 45};
    scatter->groups = {{&rock, 25, 1, 0, {1, 1}, 0}};
    // Added after the scatter so that the copies exist when it runs; eachChild makes it place them
    // one by one.
    object.AddComponent<StandOnGround>()->eachChild = true;
    Frames(1);
    ASSERT_EQ(object.Children().size(), 25u);
    for (const auto& child : object.Children()) {
        const Vec3 p = child->GetTransform().Position();
        // The height field counts from the ground's corner, so a copy at x 10, z -20 is sampled at
        // 60, 30. The 2 is the height of the ground object itself.
        EXPECT_NEAR(p.y, 2 + terrain->GetHeightField()->SampleHeight(p.x + 50, p.z + 50), 0.02f);
    }
}

}  // namespace
}  // namespace tusk::test
