// Tests for the house ads in real frames: a banner over the game, and a rewarded ad's card and count-down.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "services/ads/ad_look.h"
#include "services/ads/local_ad_network.h"
#include "tests/engine/platform/windowed_engine.h"
#include "tests/services/ads/ad_network_world.h"

namespace tusk {
namespace {

// Draws house ads in a real window and checks single pixels of the captured frames against the
// creative's colours. AdWindow builds the engine with UI, network and renderer, and Shot runs one
// more frame before it captures, so each picture includes the calls made just before it. Sample
// points come from the same layout functions the ads use, and Near compares red, green and blue
// but not alpha. Tests must make sure that a window and a renderer exist before they use either.
bool Near(const Color& a, const Color& b, float tolerance = 3.0f / 255) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A 640 x 360 window with the UI, one creative's network and the renderer.
class AdWindow : public WindowedEngine {
public:
    AdWindow() : WindowedEngine(Options()) {
        // Without a window the constructor leaves both pointers null, so a test has to run
        // TUSK_REQUIRE_WINDOW before it touches them.
        if (!HasWindow()) return;
        UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>(engine));
        // With a single creative, the ad on screen has known colours whichever one the network
        // picks.
        auto created = std::make_unique<LocalAdNetwork>(engine, SureConfig(0), std::vector{TestCreatives()[0]});
        ui.AddOverlay(*created);
        network = &engine.AddSystem(std::move(created));
        auto renderer = Renderer::Create(engine, *platform);
        // A renderer that cannot be created leaves the pointer null, which the tests check for
        // right after the window.
        if (renderer) this->renderer = &engine.AddSystem(std::move(renderer.Value()));
    }
    // Static because it is called to build the base class, before this object's own members exist.
    static WindowOptions Options() {
        WindowOptions options = TestWindow();
        options.size = {640, 360};
        return options;
    }
    CapturedImage Shot(const char* name) {
        // The frame draws whatever changed since the last one. It also advances the ad, so each
        // shot counts as one more frame of a count-down.
        Frame();
        // TUSK_AD_SHOTS=folder keeps the frames for a look by eye.
        if (const char* folder = std::getenv("TUSK_AD_SHOTS"))
            (void)renderer->SaveScreenshot(std::string(folder) + "/" + name + ".png");
        Result<CapturedImage> image = renderer->Capture();
        EXPECT_TRUE(image) << image.ErrorMessage();
        // A failed capture has already been recorded as a test failure; the empty image lets the
        // caller carry on.
        return image ? image.Value() : CapturedImage{};
    }
    // Expected rectangles follow the engine's own screen size rather than the 640 x 360 that was
    // asked for.
    Vec2 Size() const { return Vec2(engine.screen.width, engine.screen.height); }

    LocalAdNetwork* network = nullptr;
    Renderer* renderer = nullptr;
};

TEST(AdPixels, BannerAndMRec_AreDrawnAtTheirPlacesInTheCreativesColours) {
    AdWindow window;
    TUSK_REQUIRE_WINDOW(window);
    ASSERT_NE(window.renderer, nullptr);
    const HouseCreative creative = TestCreatives()[0];
    window.network->CreateAdView(AdFormat::Banner, "aaaabbbbccccdddd", AdViewPosition::TopCenter);
    window.network->CreateAdView(AdFormat::MRec, "eeeeffff00001111", AdViewPosition::BottomLeft);
    // Latency is 0, so the views get their answers here. The picture that follows therefore shows
    // loaded views that are still hidden.
    window.Frame();
    const CapturedImage before = window.Shot("no-banner");
    window.network->ShowAdView("aaaabbbbccccdddd");
    window.network->ShowAdView("eeeeffff00001111");
    const CapturedImage image = window.Shot("banner");

    const ScreenRect mrec = AdViewRect(AdFormat::MRec, AdViewPosition::BottomLeft, window.Size());
    EXPECT_EQ(mrec.x, 0);
    EXPECT_EQ(mrec.y + mrec.height, window.Size().y);
    auto at = [&](float x, float y) { return image.PixelAt(static_cast<int>(x), static_cast<int>(y)); };
    EXPECT_TRUE(Near(at(mrec.x + 6, mrec.y + mrec.height / 2), creative.background));
    // The sample lies four pixels below the line at 80% of the view's height, halfway across.
    EXPECT_TRUE(Near(at(mrec.x + mrec.width / 2, mrec.y + mrec.height * 0.8f + 4), creative.accent));  // its button
    // Ten pixels past the right edge the game must show, which catches a view drawn too wide.
    EXPECT_FALSE(Near(at(mrec.x + mrec.width + 10, mrec.y + mrec.height / 2), creative.background));

    const ScreenRect rect = AdViewRect(AdFormat::Banner, AdViewPosition::TopCenter, window.Size());
    const int midY = static_cast<int>(rect.y + rect.height / 2);
    EXPECT_TRUE(Near(image.PixelAt(static_cast<int>(rect.x) + 2, midY), creative.background));
    // The same pixel in the earlier picture proves that the colour came from the banner and not
    // from the scene.
    EXPECT_FALSE(Near(before.PixelAt(static_cast<int>(rect.x) + 2, midY), creative.background));
    // The call-to-action pill at the right end, in the accent colour.
    const float s = rect.height / 50;
    // The pill starts 92 units from the right end, in units where the banner is 50 high. At a
    // height of 50 the scale is 1, so the sample is 88 pixels from the right edge.
    EXPECT_TRUE(Near(image.PixelAt(static_cast<int>(rect.x + rect.width - 92 * s + 4), midY), creative.accent));
    // Beside the banner the game shows as before.
    EXPECT_TRUE(Near(image.PixelAt(static_cast<int>(rect.x) - 20, midY), before.PixelAt(static_cast<int>(rect.x) - 20, midY)));
}

TEST(AdPixels, RewardedAd_CoversTheWindowAndFillsItsCountdownRingClockwise) {
    AdWindow window;
    TUSK_REQUIRE_WINDOW(window);
    ASSERT_NE(window.renderer, nullptr);
    const HouseCreative creative = TestCreatives()[0];
    window.network->Load(AdFormat::Rewarded, "0f1e2d3c4b5a6978");
    window.Frame();
    window.network->Show(AdFormat::Rewarded, "0f1e2d3c4b5a6978");
    for (int i = 0; i < 150; ++i) window.Frame();  // 2.5 s: half the count-down
    const CapturedImage half = window.Shot("rewarded");

    const FullScreenAdLayout layout = LayoutFullScreenAd(window.Size());
    // Ten pixels from the left edge at 83% of the height: at 640 x 360 that is the pixel (10,
    // 298).
    EXPECT_TRUE(Near(half.PixelAt(10, static_cast<int>(window.Size().y * 0.83f)), creative.background));
    EXPECT_TRUE(Near(half.PixelAt(static_cast<int>(layout.action.x + 12), static_cast<int>(layout.action.Center().y)),
                     creative.accent));
    // The ring's right half is lit, its left half not yet.
    const Vec2 c = layout.close.Center();
    // The ring is sampled at 0.4 of the button's width from its centre, on the horizontal line
    // through it.
    const float r = layout.close.width * 0.4f;
    // Filling clockwise from the top, the ring passes its right side after a quarter turn and its
    // left side after three quarters. Half-way through, only the right one is lit.
    EXPECT_TRUE(Near(half.PixelAt(static_cast<int>(c.x + r), static_cast<int>(c.y)), creative.accent, 0.08f));
    EXPECT_FALSE(Near(half.PixelAt(static_cast<int>(c.x - r), static_cast<int>(c.y)), creative.accent, 0.08f));

    // With the 150 frames above and one for each shot this makes 312 frames, or 5.2 s, just past
    // the end of the 5 s count-down.
    for (int i = 0; i < 160; ++i) window.Frame();
    const CapturedImage done = window.Shot("rewarded-done");
    // The ring has made way for the close button's white cross.
    EXPECT_FALSE(Near(done.PixelAt(static_cast<int>(c.x + r), static_cast<int>(c.y)), creative.accent, 0.08f));
    // A pixel counts as white when its darkest channel is above 0.6. The background's red of 0.1
    // and the accent's blue of 0.1 keep both colours out of the count.
    int white = 0;
    for (int y = static_cast<int>(layout.close.y); y < layout.close.y + layout.close.height; ++y)
        for (int x = static_cast<int>(layout.close.x); x < layout.close.x + layout.close.width; ++x)
            white += std::min({done.PixelAt(x, y).r, done.PixelAt(x, y).g, done.PixelAt(x, y).b}) > 0.6f;
    EXPECT_GT(white, 8);
    ASSERT_TRUE(window.network->CloseShownAd());
    const CapturedImage closed = window.Shot("closed");
    // This is the spot that held the ad's background earlier, so a card still drawn after closing
    // would show here.
    EXPECT_FALSE(Near(closed.PixelAt(10, static_cast<int>(window.Size().y * 0.83f)), creative.background));
}

}  // namespace
}  // namespace tusk
