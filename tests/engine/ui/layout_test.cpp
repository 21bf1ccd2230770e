// Tests for rect layout: anchors, pivots, sizes, canvas scaling and nesting.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_world.h"

namespace tusk {
namespace {

// Compares each component separately, so a failure shows which one is off. FLOAT_EQ allows for the
// rounding that canvas scaling brings.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The position moves the pivot away from its anchor point, with y running down the screen. The
// size is added to the span between the anchors: with equal anchors it is the whole size, while
// stretched over a 1280-wide parent -40 leaves 1240.
struct PlacementCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    ScreenRect at1280x720;   // canvas scale 1
    ScreenRect at1920x1080;  // canvas scale 1.5
};

// In the last case the anchors span 320 to 960, so a size of 0 gives a width of 640, and the
// position shifts x to 325. The pivot is the bottom edge, which lies at 0.5 * 720 = 360, so a
// height of 40 puts the top at 320. The second rect of each case is the first times 1.5.
const PlacementCase placementCases[] = {
    {"fixed, centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
     {540, 310, 200, 100}, {810, 465, 300, 150}},
    {"fixed, top-left with offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
     {10, 20, 100, 50}, {15, 30, 150, 75}},
    {"fixed, bottom-right inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
     {1170, 660, 100, 50}, {1755, 990, 150, 75}},
    {"stretched both ways, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20},
     {20, 10, 1240, 700}, {30, 15, 1860, 1050}},
    {"stretched across the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80},
     {0, 0, 1280, 80}, {0, 0, 1920, 120}},
    {"stretched across the middle half, pivot bottom-left", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 1}, {5, 0}, {0, 40},
     {325, 320, 640, 40}, {487.5f, 480, 960, 60}},
};

TEST(RectTransform, PlaceIn_FollowsAnchorsPivotAndCanvasScale) {
    for (const PlacementCase& c : placementCases) {
        for (const auto& [width, height, expected] :
             {std::tuple{1280, 720, c.at1280x720}, std::tuple{1920, 1080, c.at1920x1080}}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << width << "x" << height);
            UiWorld world(width, height);
            // An image and not a bare box, since only something that draws gives the draw list an
            // item to compare. Its zero rect is replaced by Set below.
            GameObject* box = world.AddImage("Box", {0, 0}, {0, 0});
            box->GetComponent<RectTransform>()->Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);

            ExpectRect(box->GetComponent<RectTransform>()->GetScreenRect(), expected);
            // The whole-tree layout the draw list uses agrees with the single query.
            const UiDrawList items = world.ui.BuildDrawList();
            ASSERT_EQ(items.size(), 1u);
            ExpectRect(items[0].rect, expected);
        }
    }
}

TEST(RectTransform, GetScreenRect_ComposesParentsAndTheirLocalScale) {
    UiWorld world(1920, 1080);
    // The canvas scale is 1.5 here, so units and pixels differ: 100 becomes 150 and 400 becomes
    // 600.
    GameObject* panel = world.AddBox("Panel", {100, 100}, {400, 200});
    // A grouping object without a RectTransform fills its parent.
    GameObject* group = world.engine.CreateObject("Group", panel);
    GameObject* child = world.AddBox("Child", {0, 0}, {0, 0}, group);
    child->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});

    // Panel: (150, 150) 600x300 on screen; the child is inset by 15 px on each side.
    ExpectRect(child->GetComponent<RectTransform>()->GetScreenRect(), {165, 165, 570, 270});

    // Scaling the panel by 2 about its top-left pivot doubles it and everything in it.
    panel->GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(panel->GetComponent<RectTransform>()->GetScreenRect(), {150, 150, 1200, 600});
    // The panel's scale acts on the child's inset as well, which grows from 15 to 30 px: 150 + 30
    // = 180, and 1200 - 60 = 1140.
    ExpectRect(child->GetComponent<RectTransform>()->GetScreenRect(), {180, 180, 1140, 540});
}

// Two ways to have no place on screen: an object with no canvas above it, and one whose canvas is
// disabled. Both must give an empty rect.
TEST(RectTransform, GetScreenRect_IsEmptyOutsideAShownCanvas) {
    UiWorld world;
    GameObject* loose = world.engine.CreateObject("Loose");
    loose->AddComponent<RectTransform>();
    GameObject* box = world.AddBox("Box", {10, 10}, {50, 50});
    world.canvas->SetEnabled(false);

    ExpectRect(loose->GetComponent<RectTransform>()->GetScreenRect(), {});
    ExpectRect(box->GetComponent<RectTransform>()->GetScreenRect(), {});
}

TEST(Canvas, ScaleFor_MatchesWidthHeightOrTheirGeometricBlend) {
    struct Case {
        int width, height;
        float match, scale;
    };
    const Case cases[] = {
        {1280, 720, 0.5f, 1},  {2560, 1440, 0.5f, 2}, {1280, 1440, 0, 1}, {1280, 1440, 1, 2},
        {2560, 360, 0.5f, 1},  {2560, 720, 0.5f, 1.4142136f}, {640, 720, 0, 0.5f}, {640, 720, 1, 1},
        {1920, 1080, 0.3f, 1.5f},
    };
    Canvas canvas;
    // The match value decides the scale only with this switched off; the test after this one
    // leaves it at its default.
    canvas.matchByAspect = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFor(c.width, c.height), c.scale, 1e-5f);
    }
}

// The scale is the smaller of the two ratios. At 2560x1080 these are 2 and 1.5, so the height
// decides; at 800x600 they are 0.625 and 0.833, so the width does.
TEST(Canvas, ScaleFor_ByAspect_FitsTheReferenceRectInsideTheScreen) {
    struct Case {
        int width, height;
        float scale;
    };
    // Wider than 16:9 follows the height, narrower (4:3, portrait) the width.
    const Case cases[] = {{1280, 720, 1}, {2560, 1080, 1.5f}, {800, 600, 0.625f}, {720, 1280, 0.5625f}};
    Canvas canvas;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_NEAR(canvas.ScaleFor(c.width, c.height), c.scale, 1e-5f);
        // Checks the property behind the table: the scaled reference rect never exceeds the
        // screen. The tolerance covers float rounding where one side fits exactly.
        EXPECT_LE(canvas.referenceResolution.x * c.scale, c.width + 1e-3f);
        EXPECT_LE(canvas.referenceResolution.y * c.scale, c.height + 1e-3f);
    }
}

}  // namespace
}  // namespace tusk
