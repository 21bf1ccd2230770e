// Tests for a full-screen ad covering the game: game time stands still and the ad takes every input.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "services/ads/ad_look.h"
#include "tests/services/ads/ad_network_world.h"

namespace tusk {
namespace {

const std::string kRewarded = "0f1e2d3c4b5a6978";

void ShowRewarded(AdNetworkWorld& world) {
    world.network->Load(AdFormat::Rewarded, kRewarded);
    world.Frame();
    world.network->Show(AdFormat::Rewarded, kRewarded);
}

TEST(AdCover, GameTime_StandsStillWhileAFullScreenAdIsUpAndRunsAtTheGamesSpeedAfter) {
    AdNetworkWorld world(SureConfig(0));
    world.engine.time.timeScale = 0.5f;
    ShowRewarded(world);
    const double gameTime = world.engine.time.time;
    const double realTime = world.engine.time.unscaledTime;
    world.Run(3);
    EXPECT_EQ(world.engine.time.time, gameTime);
    EXPECT_EQ(world.engine.time.deltaTime, 0);
    EXPECT_NEAR(world.engine.time.unscaledTime - realTime, 3, 1e-6);
    EXPECT_EQ(world.engine.time.timeScale, 0.5f);  // the game's own speed is kept

    ASSERT_TRUE(world.network->CloseShownAd());
    world.Run(2);
    EXPECT_NEAR(world.engine.time.time - gameTime, 1, 1e-4);
}

// A button in the middle of a full-window canvas that counts its clicks.
std::shared_ptr<int> AddCountingButton(AdNetworkWorld& world) {
    auto clicks = std::make_shared<int>(0);
    GameObject* canvas = world.engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = world.engine.CreateObject("Fire", canvas);
    object->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    object->AddComponent<Image>();
    object->AddComponent<Button>()->onClick.AddListener([clicks] { ++*clicks; });
    return clicks;
}

// A press and release as the platform reports them, then handed to the UI as its frame phase does.
void Tap(AdNetworkWorld& world, Vec2 point) {
    world.engine.input.AddPointerEvent({PointerEvent::Kind::Press, -1, point});
    world.engine.input.AddPointerEvent({PointerEvent::Kind::Release, -1, point});
    world.ui->Dispatch(world.engine.input.PointerEvents());
}

TEST(AdCover, AFullScreenAd_TakesEveryInputAndGivesItBackWhenClosed) {
    AdNetworkWorld world(SureConfig(0));
    const std::shared_ptr<int> clicks = AddCountingButton(world);
    world.Frame();
    world.engine.input.KeyDown("W");
    world.engine.input.MouseButton(0, true);
    ShowRewarded(world);
    // What the game held is let go, and nothing new reaches it.
    EXPECT_FALSE(world.engine.input.GetKey("W"));
    EXPECT_TRUE(world.engine.input.GetKeyUp("W"));
    EXPECT_FALSE(world.engine.input.GetMouseButton(0));
    world.Frame();
    world.engine.input.KeyDown("Space");
    world.engine.input.MouseMoved({10, 10}, {5, 5});
    Tap(world, {300, 400});
    EXPECT_FALSE(world.engine.input.GetKey("Space"));
    EXPECT_EQ(world.engine.input.MouseDelta(), Vec2(0, 0));
    EXPECT_TRUE(world.engine.input.PointerEvents().empty());
    std::string whyNot;
    EXPECT_FALSE(world.ui->Click(*world.engine.Find("Fire"), &whyNot));
    world.Frame();
    EXPECT_EQ(*clicks, 0);

    // A tap on the action button is the ad's click; a tap on the close button closes it.
    const FullScreenAdLayout layout = LayoutFullScreenAd({1280, 720});
    Tap(world, layout.action.Center());
    world.Frame();
    EXPECT_TRUE(world.events.Has("REWARDED clicked"));
    EXPECT_TRUE(world.network->IsShowingFullScreen());
    Tap(world, layout.close.Center());
    EXPECT_FALSE(world.network->IsShowingFullScreen());
    world.Frame();
    EXPECT_TRUE(world.events.Has("REWARDED hidden"));
    EXPECT_FALSE(world.events.Has("REWARDED reward"));

    world.engine.input.KeyDown("Space");
    EXPECT_TRUE(world.engine.input.GetKey("Space"));
    Tap(world, {300, 400});
    world.Frame();
    EXPECT_EQ(*clicks, 1);
}

TEST(AdCover, Escape_ClosesTheAdOnceItsCloseButtonIsThere) {
    LocalAdNetworkConfig config = SureConfig(0);
    config.closeDelaySeconds = 2;
    AdNetworkWorld world(config);
    world.network->Load(AdFormat::Interstitial, "1a2b3c4d5e6f7a8b");
    world.Frame();
    world.network->Show(AdFormat::Interstitial, "1a2b3c4d5e6f7a8b");
    world.engine.input.KeyDown("Escape");
    world.engine.input.KeyUp("Escape");
    EXPECT_TRUE(world.network->IsShowingFullScreen());
    world.Run(2.05);
    world.engine.input.KeyDown("Escape");
    EXPECT_FALSE(world.network->IsShowingFullScreen());
    EXPECT_FALSE(world.engine.time.covered);
}

}  // namespace
}  // namespace tusk
