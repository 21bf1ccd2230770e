// StandingProps: props found in a scene by their groups, and the ground bent to stand them on it.
#include <gtest/gtest.h>

#include "engine/terrain/height_field.h"
#include "tools/terrain_heights/standing_props.h"

namespace tusk {
namespace {

constexpr Vec2 kSize{120, 120};
constexpr int kResolution = 21;  // 6 m apart

TEST(StandingProps, Find_TakesTemplatesOfTheGroupsInTheTerrainsSpace) {
    const OrderedJson scene = OrderedJson::parse(R"({"objects": [
        {"name": "Stag", "template": "deer", "position": [10, 2, 20]},
        {"name": "Trees", "position": [5, 1, 0], "children": [
            {"template": "pine", "position": [1, 0.5, 2]}, {"name": "Not a prop", "position": [9, 9, 9]}]},
        {"name": "Camera", "template": "deer", "position": [0, 8, 0]}]})");
    const Result<std::vector<StandingProp>> props = FindStandingProps(scene, {"Stag", "Trees"}, Vec3(-100, 0, -50));
    ASSERT_TRUE(props.Ok()) << props.ErrorMessage();
    ASSERT_EQ(props.Value().size(), 2u);
    EXPECT_EQ(props.Value()[0].templateName, "deer");
    EXPECT_EQ(props.Value()[0].at, Vec2(110, 70));
    EXPECT_DOUBLE_EQ(props.Value()[0].base, 2);
    EXPECT_EQ(props.Value()[1].templateName, "pine");
    EXPECT_EQ(props.Value()[1].at, Vec2(106, 52));
    EXPECT_DOUBLE_EQ(props.Value()[1].base, 1.5);

    EXPECT_FALSE(FindStandingProps(scene, {"Rocks"}, Vec3(0)).Ok());
    const OrderedJson turned = OrderedJson::parse(R"({"objects": [{"name": "Trees", "rotation": [0, 90, 0],
        "children": [{"template": "pine"}]}]})");
    EXPECT_FALSE(FindStandingProps(turned, {"Trees"}, Vec3(0)).Ok());
}

TEST(StandingProps, Pin_PutsTheGroundUnderEachPropAndLeavesTheRestAlone) {
    std::vector<double> heights(static_cast<size_t>(kResolution) * kResolution, 10.0);
    // Two trees close together on a flat field, one off in a corner; trees sit 0.2 m deep.
    const std::vector<StandingProp> props = {{"pine", {40, 40}, 13}, {"pine", {45, 43}, 12.5}, {"pine", {100, 100}, 7}};
    const std::map<std::string, double> sinks = {{"pine", 0.2}};
    PinUnderProps(heights, kSize, kResolution, props, sinks);
    const HeightField ground(kSize, kResolution, std::vector<float>(heights.begin(), heights.end()));
    for (const StandingProp& prop : props) EXPECT_NEAR(ground.SampleHeight(prop.at.x, prop.at.y), prop.base + 0.2, 0.02);
    // Far from every prop the field is as it was.
    EXPECT_DOUBLE_EQ(ground.HeightAt(0, 20), 10);
    EXPECT_DOUBLE_EQ(ground.HeightAt(20, 0), 10);
    EXPECT_DOUBLE_EQ(ground.HeightAt(2, 2), 10);
}

TEST(StandingProps, Sinks_AreTheMedianDepthPerTemplate) {
    std::vector<double> heights(static_cast<size_t>(kResolution) * kResolution, 10.0);
    const std::vector<StandingProp> props = {{"pine", {30, 30}, 9.9}, {"pine", {60, 30}, 9.8}, {"pine", {90, 30}, 5},
                                             {"rock", {30, 90}, 9.7}, {"rock", {500, 500}, 0}};
    const std::map<std::string, double> sinks = MeasureSinks(props, heights, kSize, kResolution);
    ASSERT_EQ(sinks.size(), 2u);
    EXPECT_NEAR(sinks.at("pine"), 0.2, 1e-9);
    EXPECT_NEAR(sinks.at("rock"), 0.3, 1e-9);  // the one outside the terrain does not count
}

}  // namespace
}  // namespace tusk
