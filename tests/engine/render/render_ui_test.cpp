// Tests for the UI in real frames: button looks, text inside its rect, fills, rounded corners, icons,
// model pictures, and anchors that follow the window.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/model_part.h"
#include "engine/render/model_pictures.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/render/render_scene.h"

namespace tusk {
namespace {

// Places the image straight on the shared canvas, so `corner` and `size` are pixels of the 320 x
// 240 window.
Image* AddImage(RenderScene& scene, Vec2 corner, Vec2 size, Color color, const std::string& icon = "") {
    Image* image = scene.AddUi("Image", corner, size)->AddComponent<Image>();
    image->color = color;
    image->icon = icon;
    return image;
}

// Not the opposite of Near with its default tolerance: 0.08 is about 20 levels of 8-bit colour
// against 2.5 there, so a colour in between is neither Near nor Differs. One channel past the
// limit is enough.
bool Differs(const Color& a, const Color& b) { return !Near(a, b, 0.08f); }

TEST(RenderUiPixels, Buttons_ShowTheirColourAndLookPressedAndDisabledDifferently) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    const Color orange{0.9f, 0.3f, 0.1f, 1};
    Image* normal = AddImage(scene, {20, 20}, {80, 40}, orange);
    normal->GetGameObject().AddComponent<Button>();
    Image* disabled = AddImage(scene, {120, 20}, {80, 40}, orange);
    disabled->GetGameObject().AddComponent<Button>()->interactable = false;

    const CapturedImage idle = scene.Shot();
    EXPECT_TRUE(Near(idle.PixelAt(60, 40), orange)) << idle.PixelAt(60, 40).r;
    // Two pixels in from the corner at (20, 20): the colour must reach the edges, not just the
    // middle.
    EXPECT_TRUE(Near(idle.PixelAt(22, 22), orange));
    EXPECT_TRUE(Differs(idle.PixelAt(160, 40), orange));
    // The button ends at y = 60, so (160, 100) is bare background below it.
    EXPECT_TRUE(Differs(idle.PixelAt(160, 40), idle.PixelAt(160, 100)));  // still drawn, over the background

    // No FingerUp follows, so the captured frame shows the button while it is held down.
    scene.Push({.kind = SyntheticEvent::Kind::FingerDown, .position = {60, 40}});
    const Color pressed = scene.Shot().PixelAt(60, 40);
    EXPECT_TRUE(Differs(pressed, orange));
    EXPECT_LT(Luma(pressed), Luma(orange));
}

TEST(RenderUiPixels, TextPixels_LieInsideTheTextRectangle) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    const ScreenRect rect{40, 100, 240, 50};
    Text* text = scene.AddUi("Label", {rect.x, rect.y}, {rect.width, rect.height})->AddComponent<Text>();
    text->SetText("Hello, hunter");
    text->fontSize = 28;
    text->alignment = TextAlignment::MiddleCenter;
    text->color = {1, 1, 1, 1};
    const CapturedImage image = scene.Shot();
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Dim pixels count on neither side, which leaves out the background and the faint
            // edges of the glyphs.
            if (Luma(image.PixelAt(x, y)) < 0.5f) continue;
            (rect.Contains({x + 0.5f, y + 0.5f}) ? inside : outside) += 1;
        }
    }
    // Without this lower bound a frame with no text at all would pass the check below.
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
}

TEST(RenderUiPixels, RadialFillOfAHalf_CoversTheRingClockwiseFromTwelveToSix) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    Image* ring = AddImage(scene, {110, 70}, {100, 100}, {1, 1, 1, 1}, "ring");
    ring->fillMethod = FillMethod::Radial360;
    ring->SetFillAmount(0.5f);
    const CapturedImage half = scene.Shot();
    // The ring runs from 30 to 50 px around the centre (160, 120).
    auto onRing = [&](const CapturedImage& image, float degrees) {
        const float a = glm::radians(degrees);
        // Degrees run clockwise from twelve o'clock, and y grows downward, hence the minus on the
        // cosine: 90 gives (200, 120), the three o'clock point. A radius of 40 is the middle of
        // the ring's band.
        return Luma(image.PixelAt(160 + int(std::lround(40 * std::sin(a))), 120 - int(std::lround(40 * std::cos(a)))));
    };
    // The samples run from 6 to 174 degrees here and from 186 to 354 below, keeping 6 degrees
    // clear of the fill's two ends, where pixels may be partly covered.
    for (float degrees = 6; degrees < 175; degrees += 8) EXPECT_GT(onRing(half, degrees), 0.9f) << degrees;
    for (float degrees = 186; degrees < 355; degrees += 8) EXPECT_LT(onRing(half, degrees), 0.2f) << degrees;

    auto litPixels = [](const CapturedImage& image) {
        int lit = 0;
        // The box reaches 10 px past the image on each side, so it holds the whole ring.
        for (int y = 60; y < 180; ++y)
            for (int x = 100; x < 220; ++x) lit += Luma(image.PixelAt(x, y)) > 0.5f ? 1 : 0;
        return lit;
    };
    ring->SetFillAmount(1);
    const int whole = litPixels(scene.Shot());
    // Measured against the full ring counted the same way, so the ring's exact pixel area need not
    // be known. The cast avoids integer division.
    EXPECT_NEAR(double(litPixels(half)) / whole, 0.5, 0.03);
    ring->fillClockwise = false;
    ring->SetFillAmount(0.5f);
    const CapturedImage anticlockwise = scene.Shot();
    // Filled the other way, the half runs from twelve through nine to six, so the two sides swap.
    EXPECT_LT(onRing(anticlockwise, 90), 0.2f);
    EXPECT_GT(onRing(anticlockwise, 270), 0.9f);
}

TEST(RenderUiPixels, HorizontalFill_ShowsItsShareFromTheChosenSide) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    Image* bar = AddImage(scene, {60, 200}, {200, 20}, {1, 1, 1, 1});
    bar->fillMethod = FillMethod::Horizontal;
    // A quarter of 200 px is 50: the fill covers x from 60 to 110, and from 210 to 260 once it
    // starts from the right. The samples at 100 and 250 each lie 10 px inside one of these.
    bar->SetFillAmount(0.25f);
    const CapturedImage left = scene.Shot();
    EXPECT_GT(Luma(left.PixelAt(100, 210)), 0.9f);
    EXPECT_LT(Luma(left.PixelAt(200, 210)), 0.2f);
    bar->fillFromRight = true;
    const CapturedImage right = scene.Shot();
    EXPECT_LT(Luma(right.PixelAt(100, 210)), 0.2f);
    EXPECT_GT(Luma(right.PixelAt(250, 210)), 0.9f);
}

TEST(RenderUiPixels, RoundedPanels_LeaveTheirCornersOpen) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    const Color blue{0.2f, 0.4f, 0.9f, 1};
    AddImage(scene, {50, 50}, {120, 80}, blue)->cornerRadius = 24;
    const CapturedImage image = scene.Shot();
    EXPECT_TRUE(Near(image.PixelAt(110, 90), blue));
    // One pixel below the top edge but midway along it, where the rounding must not eat into the
    // straight side.
    EXPECT_TRUE(Near(image.PixelAt(110, 51), blue));
    // The corner's arc is centred at (74, 74) with radius 24; this pixel is about 30 px from that
    // centre, so it must be open. The sample at (167, 127) mirrors it at the opposite corner.
    EXPECT_TRUE(Differs(image.PixelAt(52, 52), blue));
    EXPECT_TRUE(Differs(image.PixelAt(167, 127), blue));
}

TEST(RenderUiPixels, EveryNamedIcon_DrawsSomethingInItsRect) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    const char* names[] = {"circle", "ring", "coin", "lock", "arrow", "pause", "crosshair", "check", "cross",
                           "play", "star", "heart", "home", "restart", "plus", "minus", "sound", "mute",
                           "pistol", "revolver", "bolt_rifle", "shotgun", "sniper", "carbine", "lever_rifle",
                           "heavy_rifle", "gear", "lens", "thin_ring", "chevron_down", "pointer_right",
                           "pointer_left", "pointer_up", "pointer_down"};
    const int count = static_cast<int>(std::size(names));
    // Seven cells of 45 px take 315 of the 320 px width, and five rows end at y = 224. The grid
    // therefore holds 35 icons; a 36th would start a row that runs off the 240 px high window, so
    // adding names means shrinking the cells.
    constexpr int kColumns = 7, kCell = 45, kSide = 40;
    for (int i = 0; i < count; ++i)
        AddImage(scene, {float(i % kColumns * kCell + 4), float(i / kColumns * kCell + 4)}, {kSide, kSide},
                 {1, 1, 1, 1}, names[i]);
    const CapturedImage image = scene.Shot();
    // Right of and below the grid, so no icon covers it.
    const Color background = image.PixelAt(318, 238);
    for (int i = 0; i < count; ++i) {
        int inked = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                inked += Differs(image.PixelAt(i % kColumns * kCell + 4 + x, i / kColumns * kCell + 4 + y),
                                 background) ? 1 : 0;
        // The two bounds work together: more than 60 differing pixels means something was drawn,
        // and fewer than 1540 of the 1600 means it is a shape rather than a filled square.
        EXPECT_GT(inked, 60) << names[i];
        EXPECT_LT(inked, kSide * kSide - 60) << names[i];
    }
}

// Each edge pointer is inked at its tip and open at the notch behind it, so it reads which way it points.
TEST(RenderUiPixels, EdgePointers_PointTheirOwnWay) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    struct Case {
        const char* icon;
        Vec2 towardTip;  // unit step toward the tip, in screen pixels (y down)
    };
    const Case cases[] = {{"pointer_right", {1, 0}}, {"pointer_left", {-1, 0}},
                          {"pointer_up", {0, -1}}, {"pointer_down", {0, 1}}};
    for (int i = 0; i < 4; ++i) AddImage(scene, {float(i * 70 + 10), 100}, {60, 60}, {1, 1, 1, 1}, cases[i].icon);
    const CapturedImage image = scene.Shot();
    const Color background = image.PixelAt(318, 238);
    for (int i = 0; i < 4; ++i) {
        const Vec2 centre{float(i * 70 + 40), 130};
        // For "pointer_right", centred at (40, 130), the tip sample is (60, 130) and the notch
        // sample (23, 130). Both stay inside the 60 px image, so an open notch belongs to the
        // icon's shape.
        const Vec2 tip = centre + cases[i].towardTip * 20.0f;
        const Vec2 notch = centre - cases[i].towardTip * 17.0f;
        EXPECT_TRUE(Differs(image.PixelAt(int(tip.x), int(tip.y)), background)) << cases[i].icon;
        EXPECT_FALSE(Differs(image.PixelAt(int(notch.x), int(notch.y)), background)) << cases[i].icon;
    }
}

// A long model whose origin sits at its back end, its muzzle (blue) along -Z: the picture frames the
// parts themselves, centred in the rect and filling its width, muzzle to the right.
TEST(RenderUiPixels, ModelPicture_FramesTheModelsParts_CentredInItsRect) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    GameObject* model = scene.engine.CreateObject("Model");
    // Each call adds another ModelPart to the same object, told apart only by its offset.
    auto addPart = [&](Vec3 size, Vec3 offset, Color color) {
        ModelPart* part = model->AddComponent<ModelPart>();
        part->size = size;
        part->offset = offset;
        part->color = color;
    };
    addPart({0.1f, 0.12f, 1.0f}, {0, 0, -0.5f}, {0.9f, 0.1f, 0.1f, 1});
    // Spans z from -1.0 to -1.1, touching the red part's end. The whole model is 1.1 long with its
    // middle at z = -0.55, so a picture centred on the origin would fail the checks below.
    addPart({0.1f, 0.12f, 0.1f}, {0, 0, -1.05f}, {0.1f, 0.2f, 0.95f, 1});
    scene.renderer->Pictures().Add("test_gun", *model);
    model->SetActive(false);  // only the picture is left to draw it
    const ScreenRect rect{20, 60, 280, 120};
    // The picture is requested through the icon field, by the name it was added under.
    AddImage(scene, {rect.x, rect.y}, {rect.width, rect.height}, {1, 1, 1, 1}, "test_gun");
    const CapturedImage image = scene.Shot();
    const Color background = image.PixelAt(2, 2);
    // The bounds start inverted, so the first pixel that differs from the background sets all
    // four.
    int left = image.width, right = -1, top = image.height, bottom = -1;
    float redX = 0, blueX = 0;
    int reds = 0, blues = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.PixelAt(x, y);
            if (!Differs(c, background)) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            // Comparing channels by ratio keeps a part recognisable when shading dims it; the 0.2
            // floor drops pixels too dark to have a clear hue.
            if (c.r > 2 * c.b && c.r > 0.2f) redX += x, ++reds;
            if (c.b > 2 * c.r && c.b > 0.2f) blueX += x, ++blues;
        }
    // These must be ASSERTs: the counts are divisors in the last check.
    ASSERT_GT(reds, 100);
    ASSERT_GT(blues, 10);
    EXPECT_GE(left, rect.x);
    EXPECT_LE(right, rect.x + rect.width);
    EXPECT_GE(top, rect.y);
    EXPECT_LE(bottom, rect.y + rect.height);
    EXPECT_NEAR((left + right) / 2.0f, rect.Center().x, 3);
    EXPECT_NEAR((top + bottom) / 2.0f, rect.Center().y, 3);
    // At least 224 of the 280 px. The model is about nine times as long as it is tall, so the
    // width limits its scale, not the height.
    EXPECT_GT(right - left, 0.8f * rect.width) << "the long side fills the width";
    // Compares the mean x of each colour, so a few stray edge pixels cannot decide the direction.
    EXPECT_GT(blueX / blues, redX / reds) << "the muzzle points right";
}

TEST(RenderUiPixels, AnchoredWidgets_FollowTheWindowWhenItGrows) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    const Color green{0.1f, 0.8f, 0.3f, 1};
    GameObject* corner = scene.engine.CreateObject("Corner", scene.Canvas());
    // Anchors and pivot all sit at the top-right, so the offset of (-10, 10) puts the square at x
    // 280 to 310, y 10 to 40; the sample below hits its centre.
    corner->AddComponent<RectTransform>()->Set({1, 0}, {1, 0}, {1, 0}, {-10, 10}, {30, 30});
    corner->AddComponent<Image>()->color = green;
    EXPECT_TRUE(Near(scene.Shot().PixelAt(320 - 25, 25), green));

    scene.platform->SetWindowSize({640, 480});
    // The new size may take some frames to reach the engine. The limit of 100 keeps a resize that
    // never arrives from hanging the test, and the ASSERT then reports it.
    for (int frame = 0; frame < 100 && scene.engine.screen.width != 640; ++frame) scene.Frame();
    ASSERT_EQ(scene.engine.screen.width, 640);
    // Twice the reference size: the canvas doubles, the square still hugs the top-right corner.
    const CapturedImage grown = scene.Shot();
    EXPECT_EQ(grown.width, 640);
    // Doubled, the square covers x 560 to 620 and y 20 to 80: (590, 50) is its centre and (555,
    // 50) lies just outside its left edge.
    EXPECT_TRUE(Near(grown.PixelAt(640 - 50, 50), green));
    EXPECT_TRUE(Differs(grown.PixelAt(640 - 85, 50), green));
}

}  // namespace
}  // namespace tusk
