// The reward dispatch: the pending key, its table row, the owner's callback and its analytics event.
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/frontend/main_menu_script.h"
#include "game/monetization/ad_requests.h"
#include "game/monetization/home_screen.h"
#include "tests/game/monetization/broker_world.h"

namespace tusk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Follows a reward from the offer of a key, through the fake ad's reward event, to the callback of
// the object that owns it. The results are read from the stored coins and from the recorded
// analytics events. The broker remembers one key, which a later offer replaces, and pays only when
// the reward event arrives. The menu's screens live beside whatever scene is open, so their keys
// find an owner in every test.
class RewardDispatch : public BrokerWorld {
protected:
    void SetUp() override {
        // Added first and kept across scene loads, so that opening the first scene next doesn't
        // remove them.
        AddMenuScreens();
        StartAds();
    }
    int Coins() { return store.GetInt("TotalCoins"); }
};

TEST_F(RewardDispatch, OfferBeforeAnAdHasLoaded_ShowsNothingThenPaysOnceWhenEarned) {
    MainMenuScript& menu = *MainMenuScript::instance.Get();
    menu.GetCoins();
    EXPECT_EQ(ads.ShowsOf(AdFormat::Rewarded), 0);
    // The offer found no ad ready. It keeps the key and asks for a load immediately, without
    // waiting for a frame.
    EXPECT_EQ(ads.LoadsOf(AdFormat::Rewarded), 2) << "the start-up load and one more at once";
    Frames(1);
    EXPECT_EQ(Coins(), 0);

    ads.FireLoaded(AdFormat::Rewarded);
    Frames(1);
    menu.GetCoins();
    EXPECT_EQ(ads.ShowsOf(AdFormat::Rewarded), 1);
    // Reward first, then close, both delivered by the next frame; the 500 coins must be paid once.
    ads.FireRewardReceived();
    ads.FireHidden(AdFormat::Rewarded);
    Frames(1);
    EXPECT_EQ(Coins(), 500);
    // The start-up load, the one from the failed offer, and the one after closing.
    EXPECT_EQ(ads.LoadsOf(AdFormat::Rewarded), 3) << "the next one is asked for once this one is closed";
    EXPECT_EQ(HomeScreen::instance->currentRewardType, "500Coins") << "the key stays after it was paid";
}

TEST_F(RewardDispatch, ClosedBeforeTheReward_PaysNothing) {
    ads.FireLoaded(AdFormat::Rewarded);
    Frames(1);
    ShowRewardedAd("500Coins");
    ads.FireHidden(AdFormat::Rewarded);
    ads.FireDisplayFailed(AdFormat::Rewarded, AdErrorCode::AdNotReady);
    Frames(1);
    EXPECT_EQ(Coins(), 0);
    // The start-up load, one after closing and one after the display failure. Both endings ask for
    // the next ad, and neither pays.
    EXPECT_EQ(ads.LoadsOf(AdFormat::Rewarded), 3);
}

TEST_F(RewardDispatch, TwoOffersBeforeAnyAd_TheSecondIsPaid) {
    // Leaves its key pending without showing anything; the next offer overwrites it before an ad
    // can be earned.
    ShowRewardedAd("500Coins");
    EarnReward("UnlockAllLevelsMode1");
    EXPECT_EQ(Coins(), 0);
    EXPECT_THAT(analytics.Names(), ElementsAre("RewardedAdventureAllLevelsUnlocked"));
}

TEST_F(RewardDispatch, KeysOutsideTheTable_PayNothing) {
    // Keys are matched whole and by letter case: two of these differ from a table key only in
    // case, and "HeliSkipLevel" lacks the beginning its row has.
    for (const char* key : {"500coins", "unlockallguns", "HeliSkipLevel", "Coins", ""}) {
        EarnReward(key);
        EXPECT_EQ(Coins(), 0) << key;
        EXPECT_THAT(analytics.Names(), IsEmpty()) << key;
    }
}

TEST_F(RewardDispatch, OwnerGoneBeforeTheReward_IsDropped) {
    OpenHunting();
    Frames(2);
    // No ad is loaded yet, so this only makes the key pending while the mission, its owner, still
    // exists.
    ShowRewardedAd("DoubleCoins");
    ASSERT_TRUE(engine.OpenScene("MainMenu"));  // the mission is left while the ad plays
    // The key is known, but the object to call went away with the mission's scene; the reward must
    // end without a payment or an event.
    EarnReward("DoubleCoins");
    EXPECT_EQ(Coins(), 0);
    EXPECT_THAT(analytics.Names(), IsEmpty());
}

TEST_F(RewardDispatch, UnlockAllGuns_TheFirstViewLogsNothingTheSecondUnlocks) {
    EarnReward("UnlockAllGuns");
    // The first view is kept as a count in the store; the second completes the pair and logs the
    // unlock.
    EXPECT_EQ(store.GetInt("UnlockAllGunsAd"), 1);
    EXPECT_THAT(analytics.Names(), IsEmpty());
    EarnReward("UnlockAllGuns");
    EXPECT_THAT(analytics.Names(), ElementsAre("RewardedUnlockAllGuns"));
}

struct RewardCase {
    const char* key;
    std::vector<std::string> events;  // what the owner's callback logs; none where the owner is absent
};

// GoogleTest finds this by argument-dependent lookup and names the failing key instead of dumping
// the struct's bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << '"' << c.key << '"'; }

// Joins the fixture and the parameter, so each key runs in a fresh world after the same SetUp.
class EveryRewardKey : public RewardDispatch, public ::testing::WithParamInterface<RewardCase> {};

// Every owner of the game is present: the menu's screens, a running hunting mission and its
// gun-unlock panel. The jeep and helicopter controllers and the daily reward are not in the game.
TEST_P(EveryRewardKey, EarnedReward_CallsItsOwnersCallback) {
    OpenHunting();
    Frames(2);
    // The panel owns a reward of its own, so it has to be active and have had a frame to start.
    Named("Gun Unlock Panel").SetActive(true);
    Frames(1);
    // Removes what opening the mission logged, leaving only the events of the reward.
    analytics.events.clear();
    EarnReward(GetParam().key);
    EXPECT_EQ(analytics.Names(), GetParam().events);
}

// An empty list means that the reward must pass without any event, either because its owner is
// absent or because the callback logs nothing yet. "UnlockGun" and "SkipLevel" log names ending in
// _1, from the state of the freshly opened world.
INSTANTIATE_TEST_SUITE_P(
    Table, EveryRewardKey,
    ::testing::Values(RewardCase{"500Coins", {"Rewarded500Coins"}},
                      RewardCase{"UnlockAllLevelsMode1", {"RewardedAdventureAllLevelsUnlocked"}},
                      RewardCase{"UnlockAllLevelsMode2", {"RewardedJeepAllLevelsUnlocked"}},
                      RewardCase{"UnlockAllLevelsMode3", {"RewardedHelicopterAllLevelsUnlocked"}},
                      RewardCase{"UnlockGun", {"RewardedTryGun_1"}},
                      RewardCase{"UnlockAllGuns", {}},  // the first view only counts
                      RewardCase{"GetDailyReward2", {}},
                      RewardCase{"DoubleCoins", {"RewardedDoubleCoins"}},
                      RewardCase{"SkipLevel", {"SkipLevelAdventure_1"}},
                      RewardCase{"SkipPromo", {"SkipPromo"}},
                      RewardCase{"CanStopFailReviveMode1", {"RewardedFailReviveMode1"}},
                      RewardCase{"JeepDoubleCoins", {}},
                      RewardCase{"JeepSkipLevel", {}},
                      RewardCase{"HeliDoubleCoins", {}},
                      RewardCase{"ShowRewardedHeliSkipLevel", {}},
                      RewardCase{"CanStopFailReviveMode3", {}},
                      RewardCase{"AdUnlockWinGun", {"RewardedUnlockWinGun"}}),
    [](const ::testing::TestParamInfo<RewardCase>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, so a new
        // key has to meet both: "500Coins" becomes Key_500Coins.
        return "Key_" + std::string(info.param.key);
    });

}  // namespace
}  // namespace tusk::test
