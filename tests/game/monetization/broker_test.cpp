// The ad broker: start-up, one broker per launch, the app-open ad, keeping ads loaded with retries, and the banner and MREC.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/monetization/ad_availability.h"
#include "game/monetization/ad_manager.h"
#include "game/monetization/ad_requests.h"
#include "game/monetization/home_screen.h"
#include "tests/game/monetization/broker_world.h"

namespace tusk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Call = FakeAdService::Call;

// Drives the broker through the free request functions and the fake service's events, then checks
// the recorded calls, the broker's public state and the log. Most tests begin with StartAds, which
// leaves one load request each for the app-open, interstitial and rewarded ads. A fired event
// takes effect only after a frame, while a request such as ShowInterstitial reaches the fake at
// once. Waits are counted in frames at 60 per second.
class Broker : public BrokerWorld {
protected:
    // Game seconds from now until the next load request of `format` (at most 100 s).
    double SecondsUntilNextLoad(AdFormat format) {
        // Taken before any frame runs, so that earlier requests don't end the wait.
        const int before = ads.LoadsOf(format);
        // Converts frames to seconds: 120 frames give 2.0, and the limit of 6000 frames gives 100.
        return FramesUntil([&] { return ads.LoadsOf(format) > before; }, 6000) / 60.0;
    }
};

TEST_F(Broker, StartUp_HandsTheKeyInitialisesAndAsksForTheAppOpenAdAtOnce) {
    EXPECT_FALSE(AdsAvailable());
    OpenFirstScene();
    EXPECT_TRUE(AdsAvailable());
    EXPECT_EQ(ads.serviceKey, configuration.serviceKey);
    EXPECT_EQ(ads.initializeCalls, 1);
    // The app-open ad doesn't wait for the service to report ready; the other formats do, as the
    // second list shows.
    EXPECT_THAT(ads.loads, ElementsAre(Call{AdFormat::AppOpen, configuration.appOpenAdUnitId}));
    // The broker's object has left the first scene, so opening another scene doesn't destroy it.
    EXPECT_EQ(engine.Find("Ad Broker")->GetScene().Name(), "DontDestroyOnLoad");

    ads.FireInitialized();
    Frames(1);
    EXPECT_THAT(ads.loads, ElementsAre(Call{AdFormat::AppOpen, configuration.appOpenAdUnitId},
                                       Call{AdFormat::Interstitial, configuration.interstitialAdUnitId},
                                       Call{AdFormat::Rewarded, configuration.rewardedAdUnitId}));
    EXPECT_EQ(ads.viewPositions.at(AdFormat::Banner), AdViewPosition::TopCenter);
    EXPECT_EQ(ads.viewPositions.at(AdFormat::MRec), AdViewPosition::BottomLeft);
    EXPECT_THAT(ads.viewShows, IsEmpty()) << "the banner and the MREC start hidden";
    // Searches for the distinctive beginning of the key, so a log line that prints the key from
    // its start fails the test.
    EXPECT_THAT(log::TakeRecent(), Not(HasSubstr("TestKey_42")));
}

// A world whose engine has no game services, like the tests of the other screens.
class BrokerWithoutServices : public MissionWorld {};

TEST_F(BrokerWithoutServices, StartUp_LeavesTheGameWithoutABroker) {
    engine.RegisterScene("Splash", 0, [](Scene& scene) -> Result<void> {
        scene.CreateObject("Ad Broker")->AddComponent<HomeScreen>();
        return {};
    });
    ASSERT_TRUE(engine.OpenScene("Splash"));
    Frames(1);
    EXPECT_FALSE(AdsAvailable());
    EXPECT_THAT(log::TakeRecent(), HasSubstr("No ad service: the game runs without ads\n"));
    // A scene control bound to it reaches a broker that asks nothing of the missing service.
    HomeScreen& idle = *engine.Find("Ad Broker")->GetComponent<HomeScreen>();
    // Each call must return without touching a service, and must leave the broker's state as it
    // was: no pending reward key and no MREC marked as showing.
    idle.ShowRewardedAd("500Coins");
    idle.ToggleMRecVisibility();
    idle.ToggleBannerVisibility(true);
    idle.ShowInterstitial();
    EXPECT_EQ(idle.currentRewardType, "");
    EXPECT_FALSE(idle.isMRecShowing);
}

TEST_F(Broker, FirstSceneOpenedAgain_TheCopyRemovesItselfAndStartsNothing) {
    StartAds();
    HomeScreen* broker = HomeScreen::instance.Get();
    AdManager* facade = AdManager::Instance.Get();
    const size_t loads = ads.loads.size();
    // Runs the scene builder again, which creates a second object with the same components while
    // the first one lives on.
    OpenFirstScene();
    Frames(1);
    EXPECT_EQ(HomeScreen::instance.Get(), broker);
    EXPECT_EQ(AdManager::Instance.Get(), facade);
    // Counted over all objects, because a lookup by name would not reveal a duplicate.
    int brokers = 0;
    engine.ForEachObject([&](GameObject& object) { brokers += object.name == "Ad Broker" ? 1 : 0; });
    EXPECT_EQ(brokers, 1) << "the copy's object is gone";
    EXPECT_EQ(ads.initializeCalls, 1);
    // The app-open ad is asked for at start-up without waiting for the service, so a copy that
    // started would show up here first.
    EXPECT_EQ(ads.LoadsOf(AdFormat::AppOpen), 1);
    EXPECT_EQ(ads.loads.size(), loads);
    EXPECT_EQ(analytics.checks, 1);
}

TEST_F(Broker, AppOpenAd_ShownOnceAsSoonAsItLoads) {
    StartAds();
    log::TakeRecent();
    ads.FireLoaded(AdFormat::AppOpen);
    Frames(1);
    EXPECT_THAT(ads.shows, ElementsAre(Call{AdFormat::AppOpen, configuration.appOpenAdUnitId}));
    EXPECT_THAT(log::TakeRecent(), HasSubstr("App Open Ad Loaded. Showing now...\n"));
    ads.FireHidden(AdFormat::AppOpen);
    // Longer than 64 seconds, the longest retry delay, so a scheduled reload would have happened
    // by now.
    Seconds(100);
    EXPECT_EQ(ads.LoadsOf(AdFormat::AppOpen), 1) << "never reloaded";
    EXPECT_EQ(ads.ShowsOf(AdFormat::AppOpen), 1);
}

TEST_F(Broker, AppOpenAdFailed_LoggedWithItsMessageAndNotRetried) {
    StartAds();
    log::TakeRecent();
    ads.FireLoadFailed(AdFormat::AppOpen, AdErrorCode::NoFill, "nothing to show");
    Seconds(100);
    // This format logs the error's message, where the others log the name of the error code.
    EXPECT_THAT(log::TakeRecent(), HasSubstr("App Open Ad Failed to Load with error: nothing to show\n"));
    EXPECT_EQ(ads.LoadsOf(AdFormat::AppOpen), 1);
    EXPECT_EQ(ads.ShowsOf(AdFormat::AppOpen), 0);
}

TEST_F(Broker, InterstitialLoadFailures_RetryAfterDoublingDelaysUpTo64Seconds) {
    StartAds();
    log::TakeRecent();
    // The nth failure in a row waits 2^n seconds: the third waits 8, the sixth 64. The seventh
    // would be 128 but stays at 64.
    for (const double delay : {2, 4, 8, 16, 32, 64, 64}) {
        ads.FireLoadFailed(AdFormat::Interstitial, AdErrorCode::NetworkError);
        // The failure is delivered in the first frame of the wait, and the delay ends on a whole
        // frame, hence a tolerance of one and a half frames (0.025 s).
        EXPECT_NEAR(SecondsUntilNextLoad(AdFormat::Interstitial), delay, 1.5 / 60) << delay;
    }
    EXPECT_THAT(log::TakeRecent(), HasSubstr("Interstitial failed to load with error code: NetworkError\n"));
    ads.FireLoaded(AdFormat::Interstitial);
    // Success and failure are queued together and delivered in that order. The count goes to 0 and
    // then to 1, which gives a delay of 2 seconds again.
    ads.FireLoadFailed(AdFormat::Interstitial, AdErrorCode::NoFill);
    EXPECT_NEAR(SecondsUntilNextLoad(AdFormat::Interstitial), 2, 1.5 / 60) << "a success starts the count again";
    EXPECT_EQ(HomeScreen::instance->interstitialRetryAttempt, 1);
}

TEST_F(Broker, RewardedLoadFailures_RetryLikeInterstitials) {
    StartAds();
    for (const double delay : {2, 4}) {
        ads.FireLoadFailed(AdFormat::Rewarded, AdErrorCode::Timeout);
        EXPECT_NEAR(SecondsUntilNextLoad(AdFormat::Rewarded), delay, 1.5 / 60) << delay;
    }
    // The code Timeout is logged under the name NetworkTimeout.
    EXPECT_THAT(log::TakeRecent(), HasSubstr("Rewarded ad failed to load with error code: NetworkTimeout\n"));
    ads.FireLoaded(AdFormat::Rewarded);
    Frames(1);
    // The count falls back to 0 on the load itself, not on the next failure.
    EXPECT_EQ(HomeScreen::instance->rewardedRetryAttempt, 0);
}

TEST_F(Broker, Interstitial_ShownOncePerLoadAndTheNextAskedForWhenClosed) {
    StartAds();
    ShowInterstitial();
    EXPECT_THAT(ads.shows, IsEmpty()) << "nothing loaded: nothing shown, nothing asked for";
    // Still the start-up request. A rewarded offer without an ad asks for another load at once; an
    // interstitial doesn't.
    EXPECT_EQ(ads.LoadsOf(AdFormat::Interstitial), 1);
    ads.FireLoaded(AdFormat::Interstitial);
    Frames(1);
    ShowInterstitial();
    // The first show used up the loaded ad, so this one finds nothing ready.
    ShowInterstitial();
    EXPECT_EQ(ads.ShowsOf(AdFormat::Interstitial), 1);
    log::TakeRecent();
    ads.FireHidden(AdFormat::Interstitial);
    Frames(1);
    EXPECT_EQ(ads.LoadsOf(AdFormat::Interstitial), 2);
    EXPECT_THAT(log::TakeRecent(), HasSubstr("Interstitial dismissed\n"));
    // The fake raises this without an ad on screen. It stands for a show that failed, and must
    // lead to a new request just as closing does: the third load.
    ads.FireDisplayFailed(AdFormat::Interstitial, AdErrorCode::AdNotReady);
    Frames(1);
    EXPECT_EQ(ads.LoadsOf(AdFormat::Interstitial), 3);
    EXPECT_THAT(log::TakeRecent(), HasSubstr("Interstitial failed to display with error code: AdNotReady\n"));
}

TEST_F(Broker, MRec_ShownAndHiddenOnlyWhenItsFlagChanges) {
    StartAds();
    HideMRecVisibility();
    // The MREC starts hidden, so hiding it first must not reach the service.
    EXPECT_THAT(ads.viewHides, IsEmpty());
    ShowMRecVisibility();
    ShowMRecVisibility();
    EXPECT_THAT(ads.viewShows, ElementsAre(configuration.mRecAdUnitId));
    EXPECT_TRUE(HomeScreen::instance->isMRecShowing);
    HideMRecVisibility();
    HideMRecVisibility();
    EXPECT_THAT(ads.viewHides, ElementsAre(configuration.mRecAdUnitId));
    // Flips the current state: hidden after the calls above, it is shown a second time.
    HomeScreen::instance->ToggleMRecVisibility();
    EXPECT_EQ(ads.viewShows.size(), 2u);
    EXPECT_TRUE(HomeScreen::instance->isMRecShowing);
}

TEST_F(Broker, Banner_TrueKeepsItShownAndARequestBeforeItExistsIsHonoured) {
    OpenFirstScene();
    ToggleBannerVisibility(true);  // the menu opens before the service is ready
    // The view is created only when the service reports ready; until then the request is just
    // remembered.
    EXPECT_THAT(ads.viewShows, IsEmpty());
    ads.FireInitialized();
    Frames(1);
    EXPECT_THAT(ads.viewShows, ElementsAre(configuration.bannerAdUnitId));
    // True is a wanted state and not a toggle, so repeating it neither hides the banner nor shows
    // it twice.
    ToggleBannerVisibility(true);  // the menu opened again
    EXPECT_THAT(ads.viewShows, ElementsAre(configuration.bannerAdUnitId));
    EXPECT_THAT(ads.viewHides, IsEmpty());
    EXPECT_TRUE(HomeScreen::instance->isBannerShowing);
    ToggleBannerVisibility(false);
    ToggleBannerVisibility(false);
    EXPECT_THAT(ads.viewHides, ElementsAre(configuration.bannerAdUnitId));
    EXPECT_FALSE(HomeScreen::instance->isBannerShowing);
}

TEST_F(Broker, BannerAndMRecEvents_LoggedWithoutRetry) {
    StartAds();
    log::TakeRecent();
    ads.FireLoaded(AdFormat::Banner);
    ads.FireLoadFailed(AdFormat::MRec, AdErrorCode::NoFill);
    // Exceeds the 64-second maximum delay; a retry of either view would have fallen inside this
    // time.
    Seconds(70);
    // Equality, not a substring: nothing else may be logged during the whole wait.
    EXPECT_EQ(log::TakeRecent(), "Banner ad loaded\nMRec ad failed to load with error code: NoFill\n");
}

}  // namespace
}  // namespace tusk::test
