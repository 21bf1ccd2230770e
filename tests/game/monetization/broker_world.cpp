// BrokerWorld: the fakes on the engine, the first scene and the menu's screens.
#include "tests/game/monetization/broker_world.h"

#include <memory>

#include "game/frontend/gun_selection.h"
#include "game/frontend/main_menu_script.h"
#include "game/monetization/ad_manager.h"
#include "game/monetization/ad_requests.h"
#include "game/monetization/analytics_init.h"
#include "game/monetization/home_screen.h"

namespace tusk::test {

// Builds the world the monetization tests share: fake services handed to the engine, and a first
// scene whose single object carries the broker, the facade and the analytics start-up. The helpers
// then move it forward step by step, each ending with a frame so that queued events and new
// components take effect. The ad unit ids differ per format, so a mix-up shows in the recorded
// calls.
AdConfiguration BrokerWorld::TestConfiguration() {
    // Ten characters are replaced by ten, so the key keeps its length of 86 while its start can be
    // found in a log.
    return {.serviceKey = std::string(86, 'k').replace(0, 10, "TestKey_42"),
            .appOpenAdUnitId = "0a0a0a0a0a0a0a01",
            .interstitialAdUnitId = "0a0a0a0a0a0a0a02",
            .rewardedAdUnitId = "0a0a0a0a0a0a0a03",
            .bannerAdUnitId = "0a0a0a0a0a0a0a04",
            .mRecAdUnitId = "0a0a0a0a0a0a0a05",
            .adPlatform = "TestMediation"};
}

BrokerWorld::BrokerWorld() {
    // Registered before any scene opens, so that the components find the services when they start.
    // The system gets pointers to the fakes, which the fixture owns.
    engine.AddSystem(std::make_unique<GameServices>(&ads, &analytics, configuration));
    engine.RegisterScene("Splash", 0, [](Scene& scene) -> Result<void> {
        GameObject& broker = *scene.CreateObject("Ad Broker");
        broker.AddComponent<HomeScreen>();
        broker.AddComponent<AdManager>();
        broker.AddComponent<AnalyticsInit>();
        return {};
    });
}

void BrokerWorld::OpenFirstScene() {
    const Result<void> opened = engine.OpenScene("Splash");
    // Ends only this helper on failure; the calling test goes on.
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    Frames(1);
}

void BrokerWorld::StartAds() {
    OpenFirstScene();
    ads.FireInitialized();
    Frames(1);
}

void BrokerWorld::AddMenuScreens() {
    GameObject& screens = *engine.CreateObject("Menu Screens");
    screens.AddComponent<MainMenuScript>();
    screens.AddComponent<GunSelection>();
    engine.DontDestroyOnLoad(screens);
    Frames(1);
}

// The loaded event needs its own frame before the offer. The reward is fired before the close, and
// one frame delivers both in that order.
void BrokerWorld::EarnReward(const std::string& key) {
    ads.FireLoaded(AdFormat::Rewarded);
    Frames(1);
    ShowRewardedAd(key);
    ads.FireRewardReceived();
    ads.FireHidden(AdFormat::Rewarded);
    Frames(1);
}

}  // namespace tusk::test
