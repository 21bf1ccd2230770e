// Tests for the world-anchored rect: it follows its anchor's projection, scales with distance, hides out of view.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "kit/markers/world_anchored_rect.h"
#include "tests/kit/kit_world.h"

namespace tusk::test {
namespace {

// Moves an anchor object through the world and checks where its bar ends up on the screen. The
// fixture hangs a 64 by 8 bar under an anchor that carries the canvas and the follower, and hands
// the bar's rect to the follower. Each test changes the anchor, the offset or the camera, runs a
// frame so that the follower can update, and compares the bar with the camera's own projection of
// the point.
class AnchoredRect : public KitWorld {
protected:
    AnchoredRect() {
        camera = Spawn("Camera", {0, 1.5f, 0}).AddComponent<Camera>();
        anchor = &Spawn("Bar Anchor", {0, 1.5f, -20});
        anchor->AddComponent<Canvas>();
        follower = anchor->AddComponent<WorldAnchoredRect>();
        GameObject& bar = Spawn("Bar", {0, 0, 0}, anchor);
        rect = bar.AddComponent<RectTransform>();
        // Centred above the point: the bar's bottom edge sits on it.
        rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {64, 8});
        follower->rect = rect;
    }

    Camera* camera;
    GameObject* anchor;
    WorldAnchoredRect* follower;
    RectTransform* rect;
};

TEST_F(AnchoredRect, FollowsTheProjectedPoint_ScalesWithDistance_HidesOutOfView) {
    struct Case {
        const char* what;
        Vec3 position;
        bool shown;
        float width;  // pixels; the 1280x720 screen is the canvas's reference, one pixel per unit
    };
    // The width is 64 * 20 / depth, with the factor held between 0.6 and 1.3: 25 m gives 0.8, 8 m
    // would give 2.5 and stops at 1.3, 80 m would give 0.25 and stops at 0.6. Depth counts along
    // the view, so the point at {4, 3, -20} still has the full 64.
    const Case cases[] = {
        {"straight ahead at 20 m", {0, 1.5f, -20}, true, 64},
        {"to the right and higher", {4, 3, -20}, true, 64},
        {"near: grows, up to its limit", {1, 1.5f, -8}, true, 64 * 1.3f},
        {"far: shrinks, down to its limit", {-3, 1.5f, -80}, true, 64 * 0.6f},
        {"between the limits", {0, 1.5f, -25}, true, 64 * 0.8f},
        {"behind the camera", {0, 1.5f, 20}, false, 0},
        {"in front but off the screen", {60, 1.5f, -20}, false, 0},
        {"back in view", {0, 0.5f, -20}, true, 64},
    };
    const Vec2 screen(1280, 720);
    for (const Case& c : cases) {
        anchor->GetTransform().SetPosition(c.position);
        Frames(1);
        ASSERT_EQ(rect->GetGameObject().ActiveSelf(), c.shown) << c.what;
        EXPECT_EQ(follower->IsShown(), c.shown) << c.what;
        // A hidden bar has no position or width to compare.
        if (!c.shown) continue;
        const Vec3 projected = camera->WorldToScreenPoint(c.position, screen);
        const ScreenRect placed = rect->GetScreenRect();
        EXPECT_NEAR(placed.x + placed.width / 2, projected.x, 0.01f) << c.what;
        EXPECT_NEAR(placed.y + placed.height, projected.y, 0.01f) << c.what << ": the bottom edge on the point";
        EXPECT_NEAR(placed.width, c.width, 0.01f) << c.what;
    }
}

TEST_F(AnchoredRect, StraightAhead_LandsOnTheScreenCentre) {
    Frames(1);
    const ScreenRect placed = rect->GetScreenRect();
    // The bar is centred across the point, half of its 64 to the left, and its 8 pixels of height
    // lie above it.
    EXPECT_NEAR(placed.x, 640 - 32, 0.01f);
    EXPECT_NEAR(placed.y, 360 - 8, 0.01f);
}

TEST_F(AnchoredRect, WorldOffset_RaisesThePoint_AndNoCameraHidesTheRect) {
    follower->worldOffset = {0, 1, 0};
    Frames(1);
    const Vec3 raised = camera->WorldToScreenPoint({0, 2.5f, -20}, {1280, 720});
    // At 20 m the bar has its plain height of 8, so y + 8 is its bottom edge.
    EXPECT_NEAR(rect->GetScreenRect().y + 8, raised.y, 0.01f);
    EXPECT_LT(raised.y, 360.0f);

    camera->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_FALSE(rect->GetGameObject().ActiveSelf()) << "with no camera there is nowhere to put it";
}

}  // namespace
}  // namespace tusk::test
