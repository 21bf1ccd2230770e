// Tests for the local ad network: latency and fill, error codes, the waterfall, rewards, close buttons,
// views, and events that arrive only through the engine's queue.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/services/ads/ad_network_world.h"

namespace tusk {
namespace {

// Runs the local ad network on a manual clock and compares the events it reports, line by line,
// with what each configuration should give. Most tests load a unit, run frames until its latency
// has passed, show it and read the log. The network queues its events, so a frame has to run
// between a call and the check for its event. State such as readiness or whether an ad is up is
// asked of the network directly.
const std::string kInter = "1a2b3c4d5e6f7a8b";
const std::string kRewarded = "0f1e2d3c4b5a6978";
const std::string kBanner = "aaaabbbbccccdddd";

TEST(LocalAdNetwork, Load_AnswersOnlyOnceItsLatencyHasPassed) {
    AdNetworkWorld world(SureConfig(1.0));
    world.network->Load(AdFormat::Interstitial, kInter);
    // The checks sit a few frames to either side of the limit, at 57 and then 63 frames for a
    // latency of 60, so rounding at the exact frame cannot matter.
    world.Run(0.95);
    EXPECT_TRUE(world.events.lines.empty());
    EXPECT_FALSE(world.network->IsReady(AdFormat::Interstitial, kInter));
    world.Run(0.1);
    EXPECT_EQ(world.events.lines, std::vector<std::string>{"INTER loaded " + kInter + " by AdMob"});
    EXPECT_TRUE(world.network->IsReady(AdFormat::Interstitial, kInter));
    EXPECT_FALSE(world.network->IsReady(AdFormat::Rewarded, kInter));  // each format keeps to its own units
}

TEST(LocalAdNetwork, DefaultLatency_LiesBetweenAThirdAndOneAndAHalfSeconds) {
    LocalAdNetworkConfig config = SureConfig();
    config.latencyMinSeconds = 0.3;
    config.latencyMaxSeconds = 1.5;
    AdNetworkWorld world(config);
    // Each load has its own unit id, so twenty separate answers are due.
    for (int i = 0; i < 20; ++i) world.network->Load(AdFormat::Interstitial, "unit" + std::to_string(i));
    world.Run(0.29);
    EXPECT_TRUE(world.events.lines.empty());
    // This reaches 53 frames, about 0.88 s. That is near the middle of the range, so some answers
    // should be in and some still out.
    world.Run(0.6);
    const size_t early = world.events.lines.size();
    EXPECT_GT(early, 0u);
    EXPECT_LT(early, 20u);
    // 37 more frames make 90, exactly 1.5 s, the longest latency allowed.
    world.Run(0.62);
    EXPECT_EQ(world.events.lines.size(), 20u);
}

TEST(LocalAdNetwork, FillRate_FillsAboutThatShareOfLoads) {
    LocalAdNetworkConfig config = SureConfig(0);
    config.fill = 0.5;
    AdNetworkWorld world(config);
    for (int i = 0; i < 400; ++i) world.network->Load(AdFormat::Rewarded, "unit" + std::to_string(i));
    world.Frame();
    int filled = 0, noFill = 0;
    for (const std::string& line : world.events.lines) {
        filled += line.starts_with("REWARDED loaded");
        noFill += line.ends_with(" NoFill");
    }
    // The two counts must add up to every load, so an answer of another kind, or a missing one,
    // fails here.
    EXPECT_EQ(filled + noFill, 400);
    // For 400 independent draws at one half the standard deviation is 10, so a margin of 40 is
    // four of them.
    EXPECT_NEAR(filled, 200, 40);
}

TEST(LocalAdNetwork, Offline_FailsEveryLoadWithANetworkError) {
    LocalAdNetworkConfig config = SureConfig(0.5);
    // Fill is still 1, so only the offline flag can make this load fail. The error must be
    // NetworkError and not NoFill.
    config.offline = true;
    AdNetworkWorld world(config);
    world.network->Load(AdFormat::Interstitial, kInter);
    world.Run(0.6);
    EXPECT_EQ(world.events.lines, std::vector<std::string>{"INTER load failed " + kInter + " NetworkError"});
    EXPECT_FALSE(world.network->IsReady(AdFormat::Interstitial, kInter));
}

TEST(LocalAdNetwork, ALoadSlowerThanTheTimeout_FailsWithATimeoutWhenTheTimeoutEnds) {
    // The answer would take 10 s but the timeout is 2 s. Nothing may arrive by frame 117 (1.95 s),
    // and the failure must be there by frame 123 (2.05 s).
    LocalAdNetworkConfig config = SureConfig(10);
    config.timeoutSeconds = 2;
    AdNetworkWorld world(config);
    world.network->Load(AdFormat::Rewarded, kRewarded);
    world.Run(1.95);
    EXPECT_TRUE(world.events.lines.empty());
    world.Run(0.1);
    EXPECT_EQ(world.events.lines, std::vector<std::string>{"REWARDED load failed " + kRewarded + " NetworkTimeout"});
}

TEST(LocalAdNetwork, NoSourceFilling_FailsWithNoFill) {
    LocalAdNetworkConfig config = SureConfig(0);
    // The overall fill stays at 1 while each source has a fill of 0, so the failure comes from the
    // waterfall alone.
    config.waterfall = {{"AdMob", 0, 0.01}, {"Lantern Ads", 0, 0.005}};
    AdNetworkWorld world(config);
    world.network->Load(AdFormat::Interstitial, kInter);
    world.Frame();
    EXPECT_EQ(world.events.lines, std::vector<std::string>{"INTER load failed " + kInter + " NoFill"});
}

TEST(LocalAdNetwork, Waterfall_TheFirstSourceThatFillsServesAndPaysItsOwnRevenue) {
    LocalAdNetworkConfig config = SureConfig(0);
    // The first source pays most but never fills, and the third would fill but comes too late.
    // AdMob in the middle must serve, at its own 0.01.
    config.waterfall = {{"Northwind Exchange", 0, 0.02}, {"AdMob", 1, 0.01}, {"Lantern Ads", 1, 0.005}};
    AdNetworkWorld world(config);
    world.network->Load(AdFormat::Interstitial, kInter);
    world.Frame();
    world.network->Show(AdFormat::Interstitial, kInter);
    // Revenue is reported for showing, not for loading, and this frame delivers it.
    world.Frame();
    ASSERT_EQ(world.events.paid.size(), 1u);
    const AdInfo& paid = world.events.paid[0];
    EXPECT_EQ(paid.adUnitId, kInter);
    EXPECT_EQ(paid.format, "INTER");
    EXPECT_EQ(paid.networkName, "AdMob");
    EXPECT_DOUBLE_EQ(paid.revenue, 0.01);
}

TEST(LocalAdNetwork, SameSeed_PlaysTheSameAnswers) {
    // Each call builds a new world, so nothing but the seed can carry over. The lines reflect the
    // order of the answers as well as their results.
    auto play = [](uint32_t seed) {
        LocalAdNetworkConfig config;  // the default waterfall and fill
        config.seed = seed;
        AdNetworkWorld world(config);
        for (int i = 0; i < 30; ++i) world.network->Load(AdFormat::Interstitial, "unit" + std::to_string(i));
        world.Run(2);
        return world.events.lines;
    };
    const std::vector<std::string> first = play(7);
    EXPECT_EQ(first.size(), 30u);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
}

TEST(LocalAdNetwork, Events_AreNeverDeliveredInsideACallOnlyFromTheEnginesQueue) {
    AdNetworkWorld world(SureConfig(0));
    world.network->Show(AdFormat::Interstitial, kInter);  // nothing loaded
    EXPECT_TRUE(world.events.lines.empty());
    world.Frame();
    EXPECT_EQ(world.events.lines, std::vector<std::string>{"INTER display failed AdNotReady"});

    world.events.lines.clear();
    world.network->Load(AdFormat::Interstitial, kInter);
    EXPECT_TRUE(world.events.lines.empty());
    world.Frame();
    world.network->Show(AdFormat::Interstitial, kInter);
    // The first ad is already up although its events have not been delivered, so this second call
    // must be refused.
    world.network->Show(AdFormat::Interstitial, kInter);
    EXPECT_EQ(world.events.lines.size(), 1u);  // only the loaded event so far
    world.Frame();
    // The queue keeps the order of the calls: both events of the first show come before the
    // failure of the second.
    EXPECT_EQ(world.events.lines, (std::vector<std::string>{"INTER loaded " + kInter + " by AdMob", "INTER displayed",
                                                             "INTER revenue", "INTER display failed FullscreenAdAlreadyShowing"}));
}

TEST(LocalAdNetwork, Initialize_NotifiesThroughTheQueueAfterItsDelay) {
    AdNetworkWorld world;
    int initialised = 0;
    world.network->OnInitialized([&] { ++initialised; });
    world.network->Initialize();
    EXPECT_EQ(initialised, 0);
    // The notice must come after more than 6 frames (0.1 s) and within 18 (0.3 s).
    world.Run(0.1);
    EXPECT_EQ(initialised, 0);
    world.Run(0.2);
    EXPECT_EQ(initialised, 1);
    // A second call must not notify again, even after a further second.
    world.network->Initialize();
    world.Run(1);
    EXPECT_EQ(initialised, 1);
}

// Loads and shows a rewarded ad; the events so far are forgotten.
void ShowRewarded(AdNetworkWorld& world) {
    world.network->Load(AdFormat::Rewarded, kRewarded);
    world.Frame();
    world.network->Show(AdFormat::Rewarded, kRewarded);
    // Delivers the displayed and revenue events before the log is cleared; otherwise they would
    // turn up in the caller's comparison. This frame also uses up 1/60 s of the count-down.
    world.Frame();
    world.events.lines.clear();
}

TEST(LocalAdNetwork, RewardedAd_PaysOnlyWhenItsCountdownEnds) {
    AdNetworkWorld world(SureConfig(0));
    ShowRewarded(world);
    // With the frame run in ShowRewarded this makes 295 frames, five short of the 5 s count-down.
    // The 12 frames that follow carry it past the end.
    world.Run(4.9);
    EXPECT_TRUE(world.events.lines.empty());
    world.Run(0.2);
    EXPECT_EQ(world.events.lines, std::vector<std::string>{"REWARDED reward"});
    ASSERT_TRUE(world.network->CloseShownAd());
    // Closing takes effect at once, but its hidden event waits for this frame.
    world.Frame();
    EXPECT_EQ(world.events.lines, (std::vector<std::string>{"REWARDED reward", "REWARDED hidden"}));
    EXPECT_FALSE(world.network->IsShowingFullScreen());
}

TEST(LocalAdNetwork, RewardedAdClosedEarly_PaysNothing) {
    AdNetworkWorld world(SureConfig(0));
    ShowRewarded(world);
    world.Run(2);
    ASSERT_TRUE(world.network->CanCloseShownAd());
    ASSERT_TRUE(world.network->CloseShownAd());
    // Runs to 8 s after the show, well past the 5 s count-down, so a count-down still going after
    // the close would show up as a reward.
    world.Run(6);
    EXPECT_EQ(world.events.lines, std::vector<std::string>{"REWARDED hidden"});
}

TEST(LocalAdNetwork, Interstitial_ShowsItsCloseButtonOnlyAfterTheDelay) {
    LocalAdNetworkConfig config = SureConfig(0);
    config.closeDelaySeconds = 3;
    AdNetworkWorld world(config);
    world.network->Load(AdFormat::Interstitial, kInter);
    world.Frame();
    world.network->Show(AdFormat::Interstitial, kInter);
    // 174 frames are 2.9 s, just short of the 3 s delay; nine more make 3.05 s.
    world.Run(2.9);
    std::string whyNot;
    EXPECT_FALSE(world.network->CloseShownAd(&whyNot));
    EXPECT_EQ(whyNot, "the ad's close button is not shown yet");
    EXPECT_TRUE(world.network->IsShowingFullScreen());
    world.Run(0.15);
    EXPECT_TRUE(world.network->CloseShownAd());
    world.Frame();
    EXPECT_TRUE(world.events.Has("INTER hidden"));
    // The loaded ad was used up: another needs another load.
    EXPECT_FALSE(world.network->IsReady(AdFormat::Interstitial, kInter));
}

TEST(LocalAdNetwork, AppOpenAd_CanBeClosedAtOnce) {
    AdNetworkWorld world(SureConfig(0));
    world.network->Load(AdFormat::AppOpen, kInter);
    world.Frame();
    world.network->Show(AdFormat::AppOpen, kInter);
    // No frame runs between showing and closing, so the ad has to be closable with no time passed.
    EXPECT_TRUE(world.network->CloseShownAd());
}

TEST(LocalAdNetwork, Banner_LoadsOnCreationAndPaysWhenShown) {
    AdNetworkWorld world(SureConfig(0.5));
    world.network->CreateAdView(AdFormat::Banner, kBanner, AdViewPosition::TopCenter);
    world.Run(0.6);
    EXPECT_EQ(world.events.lines, std::vector<std::string>{"BANNER loaded " + kBanner + " by AdMob"});
    // The size without the banner is also the index at which the banner's first item will appear,
    // since its items are added at the end.
    const size_t drawnHidden = world.ui->BuildDrawList().size();
    world.network->ShowAdView(kBanner);
    world.Frame();
    ASSERT_EQ(world.events.paid.size(), 1u);
    EXPECT_EQ(world.events.paid[0].format, "BANNER");
    EXPECT_GT(world.events.paid[0].revenue, 0);
    // Drawn at the top centre while shown; a press there is the banner's, not the game's.
    const UiDrawList shownItems = world.ui->BuildDrawList();
    // This has to be an assert, because the next lines index past the old size.
    ASSERT_GT(shownItems.size(), drawnHidden);
    EXPECT_NEAR(shownItems[drawnHidden].rect.Center().x, 640, 1);
    EXPECT_EQ(shownItems[drawnHidden].rect.y, 0);
    EXPECT_TRUE(world.ui->PointerOverUi({640, 20}));
    // A press alone counts as the banner's click; no release is sent. Dispatch hands it to the UI,
    // and the following frame delivers the event.
    world.engine.input.AddPointerEvent({PointerEvent::Kind::Press, -1, {640, 20}});
    world.ui->Dispatch(world.engine.input.PointerEvents());
    world.Frame();
    EXPECT_TRUE(world.events.Has("BANNER clicked"));
    world.network->HideAdView(kBanner);
    // Hiding works without a frame: both the drawing and the claim on the pointer end at once.
    EXPECT_EQ(world.ui->BuildDrawList().size(), drawnHidden);
    EXPECT_FALSE(world.ui->PointerOverUi({640, 20}));
}

TEST(LocalAdNetwork, ServiceKey_IsNeverWritten) {
    const std::string key(86, 'k');
    const std::string secret = "Zq9_" + key.substr(4);
    // Empties the log of lines left by earlier tests, so that only this world's output is
    // searched.
    log::TakeRecent();
    AdNetworkWorld world(SureConfig(0));
    world.network->SetServiceKey(secret);
    world.network->Initialize();
    world.network->Load(AdFormat::Rewarded, kRewarded);
    world.Run(0.5);
    world.network->Show(AdFormat::Rewarded, kRewarded);
    world.Run(6);
    ASSERT_TRUE(world.network->CloseShownAd());
    world.Frame();
    const std::string written = log::TakeRecent() + world.network->DescribeState();
    // Proves that the key's presence is reported, so the two searches below are not passing on
    // output that never mentions it.
    EXPECT_NE(written.find("service key set"), std::string::npos);
    EXPECT_EQ(written.find(secret), std::string::npos);
    // The first twelve characters are searched for too, which catches a key that was written
    // shortened.
    EXPECT_EQ(written.find(secret.substr(0, 12)), std::string::npos);
}

TEST(LocalAdNetwork, DescribeState_ListsUnitsViewsAndTheShownAd) {
    AdNetworkWorld world(SureConfig(0.5));
    world.network->Load(AdFormat::Interstitial, kInter);
    world.network->CreateAdView(AdFormat::MRec, kBanner, AdViewPosition::BottomLeft);
    // Taken before any frame runs, so both loads are still pending. Loading works without
    // Initialize, as the first line shows.
    EXPECT_EQ(world.network->DescribeState(), "ads: not initialised\nunit INTER " + kInter + ": loading\nview MREC " +
                                                  kBanner + ": loading, hidden\nshown: none\n");
    world.Run(0.6);
    world.network->Show(AdFormat::Interstitial, kInter);
    world.Run(1);
    // Showing used up the loaded ad, so its unit is idle again, while the view is ready but stays
    // hidden until it is shown. The 60 frames since the show give the 1.0 s.
    EXPECT_EQ(world.network->DescribeState(), "ads: not initialised\nunit INTER " + kInter + ": idle\nview MREC " +
                                                  kBanner + ": ready, hidden\nshown: INTER " + kInter +
                                                  " from AdMob for 1.0 s\n");
}

}  // namespace
}  // namespace tusk
