// Tests for the target markers: placement on screen and at its edges, clear of the animal, switching them
// as a whole, fading through a scope, their colour-blind-safe style.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/model_part.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kit/markers/marker_placement.h"
#include "kit/markers/target_markers.h"
#include "kit/settings/player_settings.h"
#include "tests/kit/kit_world.h"

namespace tusk::test {
namespace {

// Checks the placement arithmetic on its own first, then the marker component inside a running
// world. The fixture puts a camera, a canvas with a marker layer and two tagged targets in place
// and runs one frame. The tests then change a target, the settings or the camera, run another
// frame and read the result from the placements and from the marker objects under the layer.
// Placements and marker objects are both looked up by index, with the target ahead first and the
// one behind second.
TEST(MarkerPlacement, InView_KeepsItsPlace_OutOfView_GoesToTheEdgeWithAnArrow) {
    const Vec2 screen{1000, 600};
    struct Case {
        Vec3 projected;
        EdgeArrow arrow;
        Vec2 position;
    };
    // With a margin of 50 the markers keep to x 50..950 and y 50..550, y growing downward, so 2500
    // is pulled in to 950 and -900 to 50. A negative z means behind the camera, where the
    // projection is mirrored: x 300 lies left of the centre at 500, yet the marker goes to the
    // right edge. A point straight behind gives no side to choose and goes to the bottom.
    const Case cases[] = {
        {{500, 300, 10}, EdgeArrow::None, {500, 300}},
        {{940, 60, 10}, EdgeArrow::None, {940, 60}},        // just inside the margin
        {{2500, 300, 10}, EdgeArrow::Right, {950, 300}},    // off to the right
        {{500, -900, 10}, EdgeArrow::Up, {500, 50}},        // above
        {{-1500, 300, 10}, EdgeArrow::Left, {50, 300}},
        {{300, 300, -10}, EdgeArrow::Right, {950, 300}},    // behind, left of centre: turn right
        {{500, 300, -10}, EdgeArrow::Down, {500, 550}},     // straight behind
    };
    for (const Case& c : cases) {
        const MarkerPlacement placed = MarkerPlacement::For(c.projected, screen, 50);
        EXPECT_EQ(placed.arrow, c.arrow) << c.projected.x << ", " << c.projected.y << ", " << c.projected.z;
        EXPECT_NEAR(placed.position.x, c.position.x, 1e-3) << c.projected.x << ", " << c.projected.y;
        EXPECT_NEAR(placed.position.y, c.position.y, 1e-3) << c.projected.x << ", " << c.projected.y;
    }
}

class Markers : public KitWorld {
protected:
    Markers() {
        camera = Spawn("Camera", {0, 1.5f, 0}).AddComponent<Camera>();
        GameObject& canvas = Spawn("Canvas", {0, 0, 0});
        canvas.AddComponent<Canvas>();
        GameObject& layer = Spawn("Markers", {0, 0, 0}, &canvas);
        // Anchored from corner to corner with no size of its own, so the layer covers the whole
        // canvas.
        layer.AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
        markers = layer.AddComponent<TargetMarkers>();
        ahead = &Target("Ahead", {0, 0, -20});
        behind = &Target("Behind", {0, 0, 20});
        // Stands in view beside the target ahead and differs by its tag, so the tests that expect
        // two markers also show that the tag decides.
        Target("Not a target", {5, 0, -20}).tag = "Untagged";
        // The first tests read placements without running a frame, so one has to pass here.
        Frames(1);
    }

    GameObject& Target(const std::string& name, const Vec3& position) {
        GameObject& target = Spawn(name, position);
        target.tag = "Flesh";
        return target;
    }
    // Goes by each child's own active flag, so a marker object that is merely hidden is not
    // counted.
    int ShownMarkers() const {
        int shown = 0;
        for (const auto& child : markers->GetGameObject().Children()) shown += child->ActiveSelf();
        return shown;
    }

    Camera* camera;
    TargetMarkers* markers;
    GameObject* ahead;
    GameObject* behind;
};

TEST_F(Markers, OneMarkerPerLiveTarget_RingInView_ArrowBehind) {
    ASSERT_EQ(markers->Placements().size(), 2u);
    EXPECT_EQ(markers->Placements()[0].arrow, EdgeArrow::None);
    // The target is straight ahead of the camera, so it projects to the middle of the 1280 pixel
    // wide screen.
    EXPECT_NEAR(markers->Placements()[0].position.x, 640, 1);
    EXPECT_NE(markers->Placements()[1].arrow, EdgeArrow::None);
    EXPECT_EQ(ShownMarkers(), 2);
    GameObject& first = *markers->GetGameObject().Children()[0];
    EXPECT_TRUE(first.FindChild("Mark")->ActiveSelf());
    EXPECT_FALSE(first.FindChild("Arrow")->ActiveSelf()) << "in view: the chevron, not the arrow";
    GameObject& second = *markers->GetGameObject().Children()[1];
    // None has no entry, so at() throws if the second marker turns out to have no arrow.
    const std::map<EdgeArrow, std::string> pointers = {{EdgeArrow::Left, "pointer_left"},
        {EdgeArrow::Right, "pointer_right"}, {EdgeArrow::Up, "pointer_up"}, {EdgeArrow::Down, "pointer_down"}};
    EXPECT_EQ(second.FindChild("Arrow")->GetComponent<Image>()->icon, pointers.at(markers->Placements()[1].arrow))
        << "the arrowhead points the way the placement says";

    behind->SetActive(false);
    Frames(1);
    EXPECT_EQ(ShownMarkers(), 1) << "an inactive target has no marker";
}

TEST_F(Markers, SwitchedOff_HidesEveryMarker_AndOnAgainShowsThem) {
    markers->SetMarkersOn(false);
    EXPECT_EQ(ShownMarkers(), 0);
    // The counts before and after are read straight after the switch; these frames check that the
    // regular update does not bring the markers back.
    Frames(2);
    EXPECT_EQ(ShownMarkers(), 0) << "stays off";
    EXPECT_TRUE(markers->Placements().empty());
    markers->SetMarkersOn(true);
    EXPECT_EQ(ShownMarkers(), 2) << "back at once, not a frame later";
}

// The settings' colour-blind-safe style reaches the markers already shown in the next frame, and new ones.
TEST_F(Markers, ColourBlindSetting_ChangesShapeAndColours_OfEveryMarker) {
    const std::filesystem::path folder = std::filesystem::path(TUSK_BINARY_DIR) / "kit-markers-settings";
    std::filesystem::remove_all(folder);
    auto& settings = engine.AddSystem(std::make_unique<PlayerSettings>(folder / "settings.json"));
    PlayerChoices safe;
    safe.display.colourBlindMarkers = true;
    settings.Set(safe);
    Frames(1);
    // Added after the style was changed, so the loop below covers two markers that were restyled
    // and one that was created in the new style.
    Target("Late", {2, 0, -20});
    Frames(1);
    ASSERT_EQ(ShownMarkers(), 3);
    EXPECT_TRUE(markers->IsColourBlindSafe());
    for (const auto& marker : markers->GetGameObject().Children()) {
        const Image& mark = *marker->FindChild("Mark")->GetComponent<Image>();
        EXPECT_EQ(mark.icon, "star") << marker->name;
        EXPECT_EQ(mark.color, markers->safeMarkerColor) << marker->name;
        EXPECT_EQ(marker->FindChild("Arrow")->GetComponent<Image>()->color, markers->safeArrowColor) << marker->name;
    }

    // The default is the plain style, so the way back is checked on a marker that has already been
    // through the safe one.
    settings.ResetToDefaults();
    Frames(1);
    const Image& mark = *markers->GetGameObject().Children()[0]->FindChild("Mark")->GetComponent<Image>();
    EXPECT_EQ(mark.icon, "chevron_down");
    EXPECT_EQ(mark.color, markers->markerColor);
}

// An animal with a model gets its marker above the model's top on screen, centred over it, near or far.
TEST_F(Markers, ModelledTarget_MarkerHangsAboveTheModel) {
    // With the fixture's own targets gone, the single placement belongs to the deer.
    ahead->SetActive(false);
    behind->SetActive(false);
    const Vec2 screen(static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height));
    for (const float distance : {8.0f, 25.0f, 70.0f}) {
        GameObject& deer = Target("Deer", {1, 0, -distance});
        GameObject& body = Spawn("Body", deer.GetTransform().Position() + Vec3(0, 0.9f, 0), &deer);
        // The body is 0.8 m high and centred at 0.9 m, so it reaches from 0.5 m to 1.3 m; the 1.3
        // m point below is its top.
        body.AddComponent<ModelPart>()->size = {0.5f, 0.8f, 1.6f};
        Frames(1);
        ASSERT_EQ(markers->Placements().size(), 1u) << distance;
        const MarkerPlacement& placed = markers->Placements()[0];
        const Vec3 top = camera->WorldToScreenPoint(deer.GetTransform().Position() + Vec3(0, 1.3f, 0), screen);
        const Vec3 middle = camera->WorldToScreenPoint(deer.GetTransform().Position() + Vec3(0, 0.9f, 0), screen);
        EXPECT_EQ(placed.arrow, EdgeArrow::None) << distance;
        EXPECT_NEAR(placed.position.x, middle.x, 4) << distance;  // perspective widens the near end
        // Screen y grows downward, so the difference is how far the marker's centre hangs above
        // the top: the gap plus half the marker.
        EXPECT_NEAR(top.y - placed.position.y, markers->markerGap + markers->markerSize / 2, 1.5) << distance;
        EXPECT_GT(middle.y - placed.position.y, markers->markerSize / 2) << "clear of the body at " << distance;
        // Takes this deer out of the running, so the next distance again finds exactly one
        // placement.
        deer.SetActive(false);
        deer.tag = "Untagged";
    }
}

// A long animal whose middle is just past the right edge still shows its near end: the arrow steps up
// over that end instead of lying across it.
TEST_F(Markers, AnimalHalfInViewAtTheEdge_ArrowStaysClearOfIt) {
    ahead->SetActive(false);
    behind->SetActive(false);
    GameObject& bear = Target("Bear", {11, 0, -10});
    bear.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    // The quarter turn lays the 3.2 m length along X, so the body spans x 9.4 to 12.6. With a 60
    // degree vertical view on a 16:9 screen, half the view is about 10.26 m wide at 10 m: the
    // middle at 11 is outside and the near end inside.
    Spawn("Body", {11, 0.9f, -10}, &bear).AddComponent<ModelPart>()->size = {0.8f, 1.2f, 3.2f};
    Frames(1);
    ASSERT_EQ(markers->Placements().size(), 1u);
    const MarkerPlacement& placed = markers->Placements()[0];
    EXPECT_EQ(placed.arrow, EdgeArrow::Right);
    const Vec2 screen(static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height));
    // Near end at 11 - 1.6 = 9.4 m, top at 0.9 + 0.6 = 1.5 m.
    const Vec3 nearEnd = camera->WorldToScreenPoint({9.4f, 1.5f, -10}, screen);
    ASSERT_LT(nearEnd.x, placed.position.x) << "the fixture's near end must reach under the arrow";
    EXPECT_LT(placed.position.y + markers->arrowSize / 2, nearEnd.y) << "the arrow lies over the animal";
}

// Through a scope the markers fade with the magnification and come back in full when it ends.
TEST_F(Markers, MagnifiedView_FadesTheMarkers) {
    struct Case {
        float fieldOfView;
        float opacity;
    };
    const float faded = markers->scopedOpacity;
    // 40 degrees against 60 magnify tan 30 / tan 20 = 1.586 times: 39 % of the way to fully faded.
    const Case cases[] = {{60, 1}, {40, 1 + (faded - 1) * 0.3908f}, {24, faded}, {10, faded}, {60, 1}};
    // One camera goes through the rows in order, so the last row checks the return to full
    // opacity. At 24 degrees the view is magnified about 2.7 times and the fade is already
    // complete; 10 degrees must not go lower.
    for (const Case& c : cases) {
        camera->fieldOfView = c.fieldOfView;
        Frames(1);
        EXPECT_NEAR(markers->Opacity(), c.opacity, 1e-4) << c.fieldOfView;
        EXPECT_NEAR(markers->GetGameObject().GetComponent<CanvasGroup>()->alpha, c.opacity, 1e-4) << c.fieldOfView;
    }
}

}  // namespace
}  // namespace tusk::test
