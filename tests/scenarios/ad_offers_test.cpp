// The ad offers and the analytics on the real content: the local ad network, the broker and a real events file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/time.h"
#include "engine/store/progress_store.h"
#include "engine/ui/text.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_manager_runner.h"
#include "game/mission/level_jeep.h"
#include "game/monetization/game_services.h"
#include "game/monetization/home_screen.h"
#include "game/progress/progress_keys.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"
#include "services/ads/local_ad_network.h"
#include "tests/scenarios/hunt_world.h"
#include "tests/support/temp_dir.h"

namespace tusk::test {
namespace {

using ::testing::HasSubstr;

// Plays through the ad offers in a simulated world and checks what they pay, save and log. Each
// test first opens the menu or a mission, which attaches the ad network and clears the app-open
// ad, then clicks an offer, waits for the ad and either sits it out or closes it early. Results
// are read from the progress store, the mission objects, the screen and the flushed events file.
// Time passes only when the world is stepped, so every wait is a bounded stretch of game steps.
class AdOffers : public ::testing::Test {
protected:
    // The broker shows the app-open ad as soon as it has loaded; it covers the game until closed.
    void StartAds() {
        // An ASSERT inside a helper leaves only that helper. The wrapper makes the caller stop as
        // well, so a test does not run on after its setup failed. The world must already exist
        // here.
        ASSERT_NO_FATAL_FAILURE(world->AddAdsAndAnalytics(EventsFile()));
        ASSERT_TRUE(AdShown()) << "the app-open ad never showed";
        ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    }
    // The menu of a first run, the broker's ads loaded meanwhile.
    void OpenMenu() {
        world = std::make_unique<HuntWorld>(HuntWorld::FirstRun{"Splash"});
        ASSERT_NO_FATAL_FAILURE(StartAds());
        // Waits until the app-open ad is closed before looking for the menu, since that ad holds
        // the game up.
        ASSERT_TRUE(world->StepUntil([&] { return world->SceneName() == "MainMenu"; }, 10));
        world->Step(1);
    }
    // Hunting level 1 with its clock running.
    void OpenMission() {
        // Levels are indexed from zero, so 0 is level 1. The ads come before the clock, so that
        // the app-open ad is out of the way when the mission starts counting.
        world = std::make_unique<HuntWorld>(0);
        ASSERT_NO_FATAL_FAILURE(StartAds());
        std::string whyNot;
        ASSERT_TRUE(world->StartClock(&whyNot)) << whyNot;
    }
    void Click(const std::string& name) {
        std::string whyNot;
        ASSERT_TRUE(world->ClickNamed(name, &whyNot)) << name << ": " << whyNot;
    }
    // Steps the world for up to 5 seconds and reports the outcome instead of failing, so a test
    // can demand an ad or merely deal with one that may come.
    bool AdShown() {
        return world->StepUntil([&] { return world->Ads().IsShowingFullScreen(); }, 5);
    }
    void Close() {
        std::string whyNot;
        ASSERT_TRUE(world->Ads().CloseShownAd(&whyNot)) << whyNot;
    }
    // Sits through the shown ad until it has given all it will, then closes it.
    void WatchToTheEnd() {
        ASSERT_TRUE(world->StepUntil([&] { return world->Ads().SecondsUntilShownAdEnds() <= 0; }, 10));
        ASSERT_NO_FATAL_FAILURE(Close());
    }
    int TotalCoins() { return world->Store().GetInt(progress_key::kTotalCoins); }
    std::filesystem::path EventsFile() const { return folder.Path() / "analytics.jsonl"; }
    std::string LoggedEvents() {
        // Flushed first, so that the file read next holds what has been logged up to now.
        world->Analytics().Flush();
        std::ifstream in(EventsFile());
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Looks the holder up on every call, so the result is whichever weapon is current at that
    // moment.
    Weapon& Gun() {
        GameObject* holder = world->GetEngine().FindWithTag("gun");
        EXPECT_NE(holder, nullptr);
        return *holder->GetComponent<WeaponManager>()->CurrentWeapon();
    }

    std::string BannerUnit() {
        return GameServices::Of(world->GetEngine())->configuration.bannerAdUnitId;
    }

    // Declared before the world on purpose: members are destroyed in reverse order, so the world
    // goes while the folder with its events file still stands.
    TempDir folder{"ad-offers"};
    std::unique_ptr<HuntWorld> world;
};

TEST_F(AdOffers, FreeCoins_WatchedToTheEnd_PaysFiveHundredOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(Click("Free Coins Button"));
    ASSERT_TRUE(AdShown()) << "the rewarded ad never showed";
    EXPECT_EQ(TotalCoins(), 0) << "nothing is paid before the ad has been watched";
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    world->Step(1);
    EXPECT_EQ(TotalCoins(), 500);
    // Five more seconds give a second payment time to turn up.
    world->Step(5);
    EXPECT_EQ(TotalCoins(), 500) << "the reward is paid once";
}

TEST_F(AdOffers, DailyReward_ClaimedThenDoubledOnce_CountdownAndCoinsShown) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    // From 16:54:51 to midnight UTC is 7 hours, 5 minutes and 9 seconds, the countdown expected
    // below. The clock is set before the claim because the claim stores this date.
    world->UtcClock().Set("2026-12-25T16:54:51Z");
    EXPECT_TRUE(HuntWorld::Shown(&world->Named("Gift Waiting"))) << "a first run has a gift waiting";
    ASSERT_NO_FATAL_FAILURE(Click("Daily Gift Button"));
    world->Step(0.1);
    ASSERT_NO_FATAL_FAILURE(Click("Claim Button"));
    world->Step(0.1);
    auto shownText = [&](const std::string& name) { return world->Named(name).GetComponent<Text>()->text; };
    EXPECT_EQ(TotalCoins(), 50);
    EXPECT_EQ(shownText("Coins Text"), "50");
    EXPECT_EQ(shownText("Daily Timer"), "07:05:09");
    EXPECT_EQ(world->Store().GetString(progress_key::kLastClaimDate), "2026-12-25");
    EXPECT_FALSE(HuntWorld::Shown(&world->Named("Gift Waiting")));

    // Doubling repeats the day's claim of 50, taking the balance from 50 to 100.
    ASSERT_NO_FATAL_FAILURE(Click("Double Up Button"));
    ASSERT_TRUE(AdShown()) << "the rewarded ad never showed";
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    world->Step(1);
    EXPECT_EQ(TotalCoins(), 100);
    EXPECT_EQ(shownText("Coins Text"), "100");
    EXPECT_FALSE(HuntWorld::Shown(&world->Named("Daily Reward Window"))) << "the second claim closes the window";

    // A second try through a reopened window and a new ad: the limit has to hold for the day, not
    // just until the window closes.
    ASSERT_NO_FATAL_FAILURE(Click("Daily Gift Button"));
    world->Step(1);  // the next rewarded ad loads meanwhile
    ASSERT_NO_FATAL_FAILURE(Click("Double Up Button"));
    ASSERT_TRUE(AdShown());
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    world->Step(1);
    EXPECT_EQ(TotalCoins(), 100) << "the day's claim is repeated once";
}

TEST_F(AdOffers, Banner_ShownInTheMenu_GoneInTheMission) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NE(HomeScreen::instance.Get(), nullptr);
    EXPECT_TRUE(HomeScreen::instance.Get()->isBannerShowing);
    EXPECT_THAT(world->Ads().DescribeState(), HasSubstr("BANNER " + BannerUnit() + ": ready, shown"));
    ASSERT_NO_FATAL_FAILURE(Click("Hunting Mode Button"));
    world->Step(1);
    ASSERT_NO_FATAL_FAILURE(Click("Hunting Level 1"));
    // An ad is allowed here but not required, so its absence is no failure; left open, it would
    // hold up the level's loading.
    if (AdShown()) {  // the interstitial of a level choice
        ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    }
    ASSERT_TRUE(world->StepUntil([&] { return world->SceneName() == "GamePlay Main"; }, 10));
    // The home screen object is still reachable after the scene change. The banner stays loaded in
    // the network, and only its state turns from shown to hidden.
    EXPECT_FALSE(HomeScreen::instance.Get()->isBannerShowing);
    EXPECT_THAT(world->Ads().DescribeState(), HasSubstr("BANNER " + BannerUnit() + ": ready, hidden"));
}

TEST_F(AdOffers, FreeCoins_ClosedEarly_PaysNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(Click("Free Coins Button"));
    ASSERT_TRUE(AdShown()) << "the rewarded ad never showed";
    // An ad can be closed before its countdown ends. The test needs the gap between those two
    // moments, and the next line proves it is still in it.
    ASSERT_TRUE(world->StepUntil([&] { return world->Ads().CanCloseShownAd(); }, 5));
    ASSERT_GT(world->Ads().SecondsUntilShownAdEnds(), 0) << "closed before its count-down ended";
    ASSERT_NO_FATAL_FAILURE(Close());
    world->Step(6);
    EXPECT_EQ(TotalCoins(), 0);
}

TEST_F(AdOffers, Revive_DuringTheFailCountdown_ThirtySecondsMoreTenRoundsAndNoFailEvent) {
    ASSERT_NO_FATAL_FAILURE(OpenMission());
    GameManager& mission = world->Mission();
    // With neither magazine nor reserve rounds left the mission starts to fail, which brings up
    // the revive panel.
    Gun().magazineCount = Gun().reserveCount = 0;
    ASSERT_TRUE(world->StepUntil([&] { return HuntWorld::Shown(mission.failRevivePanel); }, 5));
    // Taken before the ad, as the base for the thirty seconds: with 80 left, about 110 is
    // expected. The half second of tolerance covers the play around the ad.
    const float timeLeft = mission.totalTime;
    ASSERT_NO_FATAL_FAILURE(Click("Revive Button"));
    ASSERT_TRUE(AdShown()) << "the rewarded ad never showed";
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    world->Step(0.1);
    EXPECT_TRUE(mission.startTimer) << "the mission goes on";
    EXPECT_NEAR(mission.totalTime, timeLeft + 30, 0.5);
    EXPECT_EQ(Gun().reserveCount, 10);
    world->Step(8);  // longer than the countdown would have run
    EXPECT_FALSE(HuntWorld::Shown(mission.LosePanel));
    // Searches for the event name without its level number, so a fail event of any level would be
    // found.
    EXPECT_EQ(LoggedEvents().find("ModeAdventureFailLevel_"), std::string::npos);
}

// Pausing shows an interstitial, and so does resuming: game time stands still until each is closed.
TEST_F(AdOffers, PauseInterstitial_GameTimeStandsStillUntilItIsClosed) {
    ASSERT_NO_FATAL_FAILURE(OpenMission());
    const Time& time = world->GetEngine().time;
    world->Mission().PauseGame();
    ASSERT_TRUE(AdShown()) << "no interstitial at pause";
    world->Mission().ResumeGame();
    // Read after the resume call, with the ad still up. Two stepped seconds must leave game time
    // at exactly this value, hence equality without tolerance.
    const double shownAt = time.time;
    world->Step(2);
    EXPECT_EQ(time.time, shownAt) << "resumed under the ad";
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    world->Step(1);
    EXPECT_GT(time.time, shownAt + 0.5);
}

// One row per mode; the name serves both as the test's suffix and as its printed form.
struct DoubleCoinsCase {
    const char* name;
    bool jeep;
    const char* winEvent;

    // GoogleTest finds this function by argument lookup and uses it in its messages; otherwise it
    // would print the struct as raw bytes.
    friend void PrintTo(const DoubleCoinsCase& c, std::ostream* out) { *out << c.name; }
};

class AdOffersDoubleCoins : public AdOffers, public ::testing::WithParamInterface<DoubleCoinsCase> {};

// The hunting offer ("DoubleCoins") and the jeep's ("JeepDoubleCoins") go through the same broker.
TEST_P(AdOffersDoubleCoins, WonLevelOne_LoggedThenDoubleCoinsCreditTheMissionCoinsTwice) {
    if (GetParam().jeep) {
        world = std::make_unique<HuntWorld>(HuntWorld::Jeep(0));
        ASSERT_NO_FATAL_FAILURE(StartAds());
        std::string whyNot;
        ASSERT_TRUE(world->StartClock(&whyNot)) << whyNot;
    } else {
        ASSERT_NO_FATAL_FAILURE(OpenMission());
    }
    std::string whyNot;
    ASSERT_TRUE(world->WinWithTheBot(&whyNot)) << whyNot;
    // The balance starts at zero, so the whole of it was earned in this mission. It must be above
    // zero, or the doubling below would hold for a reward that pays nothing. A win worth 120 has
    // to end at 240.
    const int missionCoins = TotalCoins();
    ASSERT_GT(missionCoins, 0);
    // The quotes around the name keep level 1 from matching a longer name such as one ending in
    // 10.
    EXPECT_NE(LoggedEvents().find(std::string("\"") + GetParam().winEvent + "\""), std::string::npos) << LoggedEvents();

    ASSERT_NO_FATAL_FAILURE(Click("Win Double Coins Button"));
    ASSERT_TRUE(AdShown()) << "the rewarded ad never showed";
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    world->Step(3);  // the second count-up, then the balance
    EXPECT_EQ(TotalCoins(), 2 * missionCoins);
    // The doubled sum must show in the mission's own count too, not only in the saved balance.
    EXPECT_EQ(GetParam().jeep ? world->Runner().coins : world->Mission().coins, 2 * missionCoins);
    EXPECT_NE(LoggedEvents().find("\"RewardedDoubleCoins\""), std::string::npos) << LoggedEvents();
}

INSTANTIATE_TEST_SUITE_P(Modes, AdOffersDoubleCoins,
                         ::testing::Values(DoubleCoinsCase{"Hunting", false, "ModeAdventureWinLevel_1"},
                                           DoubleCoinsCase{"Jeep", true, "ModeJeepWinLevel_1"}),
                         [](const ::testing::TestParamInfo<DoubleCoinsCase>& info) { return info.param.name; });

// The jeep's skip, offered on its lose panel: the next level opens and loads.
TEST_F(AdOffers, JeepSkip_WatchedOnTheLosePanel_OpensAndLoadsTheNextLevel) {
    world = std::make_unique<HuntWorld>(HuntWorld::Jeep(0));
    ASSERT_NO_FATAL_FAILURE(StartAds());
    std::string whyNot;
    ASSERT_TRUE(world->StartClock(&whyNot)) << whyNot;
    // Running the clock down to zero loses the mission without playing it.
    world->Runner().totalTime = 0;
    ASSERT_TRUE(world->StepUntil([&] { return HuntWorld::Shown(world->Runner().LosePanel); }, 7));
    world->Step(3);  // the panel's rows and buttons come in, in real time, with the game frozen behind
    ASSERT_NO_FATAL_FAILURE(Click("Lose Skip Button"));
    ASSERT_TRUE(AdShown()) << "the rewarded ad never showed";
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    if (AdShown()) {  // the interstitial of leaving
        ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    }
    // Level indexes count from zero: the run began on 0, so 1 here, like levels[1] below, is the
    // second level.
    EXPECT_EQ(world->Store().GetInt(ModeLevelUnlockedKey(game_mode::kJeep)), 1);
    EXPECT_EQ(world->Store().GetInt(progress_key::kJeepLevelSelected), 1);
    EXPECT_NE(LoggedEvents().find("\"SkipLevelJeep_1\""), std::string::npos) << LoggedEvents();
    // The level instance can be null while scenes change, so it is tested before use. Comparing
    // objects shows that the second level itself is live, not just selected in the store.
    const auto secondLevelShown = [&] {
        const LevelJeep* level = LevelJeep::Instance.Get();
        return level && &level->GetGameObject() == world->Runner().levels[1].Get();
    };
    EXPECT_TRUE(world->StepUntil(secondLevelShown, 8)) << "the loading bar leads to the next level";
}

}  // namespace
}  // namespace tusk::test
