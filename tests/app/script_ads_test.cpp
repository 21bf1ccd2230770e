// Automation scripts with ads: waiting for a full-screen ad, sitting through it, closing it, printing the state.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/app/script_world.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "engine/ui/ui_system.h"
#include "game/monetization/game_services.h"
#include "game/monetization/home_screen.h"
#include "services/ads/local_ad_network.h"

namespace tusk {
namespace {

// Plays "ad" script commands against a LocalAdNetwork set up to behave the same on each run. The
// fixture adds the network to the engine and records reward and hidden events in `seen`. A test
// gets an ad on screen through the RewardedOffer component or by calling the network itself, then
// plays a script and checks its printed text or its failure. The last test adds GameServices and a
// HomeScreen to see the extra line that "ad state" prints with them.
const std::string kRewarded = "0f1e2d3c4b5a6978";

// Asks for a rewarded ad and shows it once it has loaded, as an offer screen would.
class RewardedOffer : public Component {
public:
    bool asked = false;

protected:
    void Update() override {
        auto* ads = GetEngine().GetSystem<LocalAdNetwork>();
        // The load is asked for in the first update only. Later updates poll, because the ad
        // becomes ready only after the network's latency has passed.
        if (!asked) ads->Load(AdFormat::Rewarded, kRewarded);
        else if (ads->IsReady(AdFormat::Rewarded, kRewarded)) ads->Show(AdFormat::Rewarded, kRewarded);
        asked = true;
    }
};

class ScriptAdsTest : public ScriptWorld {
protected:
    ScriptAdsTest() {
        LocalAdNetworkConfig config;
        // Full fill and equal latency bounds take chance out of the test: each load is ready after
        // 0.5 s.
        config.fill = 1;
        config.latencyMinSeconds = config.latencyMaxSeconds = 0.5;
        // The single entry here is the name "ad state" prints after "from" for a shown ad.
        config.waterfall = {{"AdMob", 1, 0.01}};
        HouseCreative creative{"jeep", "Jeep Chase", "Race the ridge.", "Drive now", "play", {}, {}};
        network = &engine.AddSystem(std::make_unique<LocalAdNetwork>(engine, config, std::vector{creative}));
        AdEvents events;
        // Each event adds a word and a space, so one string comparison checks the events, their
        // order and that none came twice.
        events.rewardReceived = [this](const AdInfo&, const AdReward&) { seen += "reward "; };
        events.hidden = [this](const AdInfo&) { seen += "hidden "; };
        network->Subscribe(AdFormat::Rewarded, events);
    }

    LocalAdNetwork* network = nullptr;
    std::string seen;
};

TEST_F(ScriptAdsTest, WaitAndWatch_SitThroughTheRewardedAdToItsRewardAndCloseIt) {
    engine.CreateObject("Offer")->AddComponent<RewardedOffer>();
    // The limit of 60 frames is one second, twice what the load needs. After "ad watch" the unit
    // is idle and nothing is shown.
    const std::string printed = Play("ad wait 60\nad state\nad watch\nframes 1\nad state\n");
    ASSERT_FALSE(runner->Failure()) << *runner->Failure();
    EXPECT_EQ(printed, "ads: not initialised\nunit REWARDED " + kRewarded + ": idle\nshown: REWARDED " + kRewarded +
                           " from AdMob for 0.0 s\nads: not initialised\nunit REWARDED " + kRewarded +
                           ": idle\nshown: none\n");
    EXPECT_EQ(seen, "reward hidden ");
    // About 5.53 s in all: 0.5 s of loading, 5 s of sitting through the ad and two single frames.
    // The tolerance is a little under two frames.
    EXPECT_NEAR(engine.time.unscaledTime, 0.5 + 1 / 60.0 + 5 + 1 / 60.0, 0.03);
}

TEST_F(ScriptAdsTest, Failures_NameTheLine) {
    // No offer object exists here, so no ad ever comes up. The last case also shows that the frame
    // limit is repeated in the message.
    const std::pair<std::string, std::string> cases[] = {
        {"ad close\n", "s.txt:1: no full-screen ad is shown"},
        {"ad watch\n", "s.txt:1: no full-screen ad is shown"},
        {"frames 1\nad wait 5\n", "s.txt:2: no full-screen ad was shown within 5 frames"},
    };
    for (const auto& [script, message] : cases) {
        Play(script);
        ASSERT_TRUE(runner->Failure()) << script;
        EXPECT_EQ(*runner->Failure(), message);
    }
}

TEST_F(ScriptAdsTest, Close_FailsWhileAnInterstitialsCloseButtonIsNotThere) {
    network->Load(AdFormat::Interstitial, "1a2b3c4d5e6f7a8b");
    // 40 frames are about 0.67 s, enough for the 0.5 s load to finish before Show is called.
    Play("frames 40\n");
    network->Show(AdFormat::Interstitial, "1a2b3c4d5e6f7a8b");
    Play("ad close\n");
    ASSERT_TRUE(runner->Failure());
    EXPECT_EQ(*runner->Failure(), "s.txt:1: the ad's close button is not shown yet");
    // Unlike "ad close", this waits until the ad can be closed, so it succeeds on the same ad that
    // was just refused.
    Play("ad watch\n");
    EXPECT_FALSE(runner->Failure());
    EXPECT_FALSE(network->IsShowingFullScreen());
}

TEST_F(ScriptAdsTest, State_WithTheBrokerRunning_AlsoPrintsItsRewardRetriesBannerAndMRec) {
    // Played before the broker exists, to show that its line is left out.
    const std::string printedAlone = Play("ad state\n");
    EXPECT_EQ(printedAlone.find("broker:"), std::string::npos) << "no broker, no broker line";
    AdConfiguration configuration{"key", "2b3c4d5e6f7a8b9c", "1a2b3c4d5e6f7a8b", kRewarded, "3c4d5e6f7a8b9c0d",
                                  "4d5e6f7a8b9c0d1e", "AppLovin"};
    engine.AddSystem(std::make_unique<GameServices>(network, nullptr, configuration));
    HomeScreen* broker = engine.CreateObject("Ad Broker")->AddComponent<HomeScreen>();
    Play("frames 2\n");
    ASSERT_EQ(HomeScreen::instance.Get(), broker);
    // Drops the final newline and takes what follows the last one left: "a\nb\n" gives "b". With a
    // single line rfind returns npos, and adding 1 wraps to 0, which keeps the whole line.
    const auto lastLine = [](const std::string& printed) {
        const std::string trimmed = printed.substr(0, printed.size() - 1);
        return trimmed.substr(trimmed.rfind('\n') + 1);
    };
    EXPECT_EQ(lastLine(Play("ad state\n")),
              "broker: reward none, retries interstitial 0 rewarded 0, banner hidden, MREC hidden");
    // Only the rewarded count and the MREC flag change, so a mix-up with the interstitial count or
    // the banner would show in the printed line.
    broker->currentRewardType = "DoubleCoins";
    broker->rewardedRetryAttempt = 2;
    broker->isMRecShowing = true;
    EXPECT_EQ(lastLine(Play("ad state\n")),
              "broker: reward \"DoubleCoins\", retries interstitial 0 rewarded 2, banner hidden, MREC shown");
}

}  // namespace
}  // namespace tusk
