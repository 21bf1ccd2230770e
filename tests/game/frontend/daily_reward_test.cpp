// The daily reward over a manual calendar clock: the claim rule by UTC date, the cycle, the tiles,
// the countdown, the rewarded second claim and the menu's coin text.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/daily_reward.h"
#include "game/frontend/main_menu_script.h"
#include "game/monetization/game_services.h"
#include "game/monetization/reward_callbacks.h"
#include "tests/game/frontend/menu_world.h"
#include "tests/support/manual_utc_clock.h"

namespace tusk::test {
namespace {

// Opens the menu at chosen UTC instants and checks what the daily reward pays, stores and
// displays. The clock stands still unless a test sets it, so countdown values are exact, while the
// key-value store keeps coins, cycle position and last claim date from one menu visit to the next.
// A visit sets the clock, loads the scene and runs its first frames; a claim then pays the current
// day's coins, moves the position on and starts the countdown to the next date that can pay.
const std::vector<int> kCoins = {10, 20, 30};  // a three-day cycle

class DailyRewardTest : public MenuWorld {
protected:
    // The constructor body runs after the members are built, so the clock exists when its address
    // is passed on, although it is declared further down. The services are in the engine before a
    // menu opens.
    DailyRewardTest() { engine.AddSystem(std::make_unique<GameServices>(nullptr, nullptr, AdConfiguration{}, &utc)); }

    // The menu opened (or opened again, as a return from a mission does) at `instant`.
    void OpenMenuAt(std::string_view instant) {
        // The clock is set before the scene loads, because the reward decides at start-up whether
        // it can be claimed.
        utc.Set(instant);
        if (!opened) {
            Open("MainMenu", 1, [this](Scene& scene) { Build(scene); });
            opened = true;
        } else {
            // Later visits load the scene by name and do not build it through Open again. The
            // store is left alone, which lets coins and dates carry over between visits.
            engine.LoadScene("MainMenu");
            Frames(1);
        }
        Frames(1);
    }
    // Presses claim, then lets the frame run in which the countdown starts.
    void Claim() {
        Reward().ClaimReward();
        Frames(1);
    }

    // Looked up at each call and not kept, so after a reload the helpers work on the menu that is
    // now open.
    DailyReward& Reward() { return *DailyReward::instance.Get(); }
    std::string Timer() { return Reward().timerText.Get()->text; }
    std::string CoinText() { return MainMenuScript::instance.Get()->coinsText.Get()->text; }
    bool ClaimEnabled() { return Reward().claim.Get()->interactable; }
    // The day is a zero-based index here, so 0 is the tile named "Day 1".
    float TileOpacity(int day) { return Reward().dayRewards[static_cast<size_t>(day)].Get()->GetComponent<Image>()->color.a; }

    ManualUtcClock utc;

private:
    void Build(Scene& scene) {
        auto& menu = *Make(scene, "Menu").AddComponent<MainMenuScript>();
        menu.coinsText = &MakeText(scene, "Coins");
        auto& reward = *Make(scene, "Daily Reward").AddComponent<DailyReward>();
        for (size_t day = 0; day < kCoins.size(); ++day) {
            GameObject& tile = Make(scene, "Day " + std::to_string(day + 1));
            // The tiles start fully opaque, so an opacity of 0.5 found later was set by the reward
            // itself.
            tile.AddComponent<Image>()->color = {0.2f, 0.6f, 0.3f, 1};
            reward.dayRewards.emplace_back(&tile);
        }
        reward.coinsPerDay = kCoins;
        reward.timerText = &MakeText(scene, "Timer");
        reward.dailyReward = &MakeText(scene, "Amount");
        reward.dailyRewardPanel = &Make(scene, "Window");
        // Made inactive, so when a test finds it active, the reward has turned it on.
        reward.dailyRewardMPanel = &Make(scene, "Gift Waiting", nullptr, false);
        reward.claim = &MakeButton(scene, "Claim");
    }

    bool opened = false;
};

TEST_F(DailyRewardTest, FreshInstall_ShowsDayOneReadyWithLaterDaysDimmed) {
    OpenMenuAt("2026-12-25T08:00:00Z");
    EXPECT_EQ(Timer(), "Reward Ready!");
    EXPECT_EQ(Reward().dailyReward.Get()->text, "10");
    EXPECT_TRUE(ClaimEnabled());
    EXPECT_TRUE(Reward().dailyRewardMPanel.Get()->ActiveSelf());
    EXPECT_EQ(store.GetInt("CanShow"), 1);
    // Only the tile that can be claimed now is opaque; the two later days are at half opacity.
    EXPECT_EQ(TileOpacity(0), 1.0f);
    EXPECT_EQ(TileOpacity(1), 0.5f);
    EXPECT_EQ(TileOpacity(2), 0.5f);
    EXPECT_EQ(Reward().dayRewards[0].Get()->GetComponent<Image>()->color.g, 0.6f) << "only the opacity changes";
}

// One visit of the menu per row, each at its instant, pressing claim when the row says so. The clock is
// the player's: rows 6 and 7 set it back, and neither pays again for a date already paid.
TEST_F(DailyRewardTest, ClaimRule_OneClaimPerUtcDateOverTheCycle) {
    struct Visit {
        const char* instant;
        bool readyOnOpen;
        int coinsAfterClaim;  // "TotalCoins" after pressing claim
        int dayAfterClaim;    // "CurrentDay"
        const char* timerAfterClaim;
        const char* why;
    };
    // The rows form one history and depend on their order. Coins add up as 10, 10 + 20 = 30, 30 +
    // 30 = 60, then 10 again for 70 and 20 for 90. "CurrentDay" is the zero-based day to pay next,
    // so it returns to 0 after the third claim. In the sixth row the last paid date is the 29th,
    // so the wait runs to the 30th: 14 hours left of the 28th plus 24 make 38, and the hours are
    // not folded into days.
    const Visit visits[] = {
        {"2026-12-25T08:00:00Z", true, 10, 1, "16:00:00", "first claim: day 1 of the cycle"},
        {"2026-12-25T23:59:59Z", false, 10, 1, "00:00:01", "the same UTC date: refused"},
        {"2026-12-26T00:00:00Z", true, 30, 2, "24:00:00", "the next date pays day 2"},
        {"2026-12-27T12:30:00Z", true, 60, 0, "11:30:00", "day 3, and the cycle wraps"},
        {"2026-12-29T06:00:00Z", true, 70, 1, "18:00:00", "a skipped date does not reset the cycle"},
        {"2026-12-28T10:00:00Z", false, 70, 1, "38:00:00", "set back a day: waits for the date after the last claim"},
        {"2026-12-29T10:00:00Z", false, 70, 1, "14:00:00", "back on the date already paid: still refused"},
        {"2026-12-30T00:00:05Z", true, 90, 2, "23:59:55", "a later date pays again"},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(std::string(visit.instant) + ": " + visit.why);
        OpenMenuAt(visit.instant);
        EXPECT_EQ(Reward().canClaim, visit.readyOnOpen);
        EXPECT_EQ(Reward().dailyRewardMPanel.Get()->ActiveSelf(), visit.readyOnOpen);
        // Claim is pressed in refused rows too, so the unchanged coins and day show that the claim
        // itself checks the date and does not rely on the button being disabled.
        Claim();
        EXPECT_FALSE(Reward().dailyRewardMPanel.Get()->ActiveSelf());
        EXPECT_EQ(store.GetInt("TotalCoins"), visit.coinsAfterClaim);
        EXPECT_EQ(CoinText(), std::to_string(visit.coinsAfterClaim));
        EXPECT_EQ(store.GetInt("CurrentDay"), visit.dayAfterClaim);
        EXPECT_EQ(Timer(), visit.timerAfterClaim);
        EXPECT_FALSE(Reward().canClaim);
    }
    EXPECT_EQ(store.GetString("LastClaimDate"), "2026-12-30");
}

TEST_F(DailyRewardTest, Countdown_ReachesMidnightWithTheMenuOpen_RewardBecomesReady) {
    OpenMenuAt("2026-12-25T23:59:58Z");
    Claim();
    EXPECT_EQ(Timer(), "00:00:02");
    EXPECT_FALSE(ClaimEnabled());
    EXPECT_EQ(TileOpacity(1), 1.0f) << "the day to claim next is opaque";
    // Frames do not move this clock, so the countdown advances by exactly the second set here.
    utc.Set("2026-12-25T23:59:59Z");
    Frames(1);
    EXPECT_EQ(Timer(), "00:00:01");
    utc.Set("2026-12-26T00:00:00Z");
    Frames(1);
    // The reward becomes ready at 00:00:00 itself, without a reload of the menu, and the amount on
    // show is already that of day 2.
    EXPECT_EQ(Timer(), "Reward Ready!");
    EXPECT_TRUE(ClaimEnabled());
    EXPECT_EQ(Reward().dailyReward.Get()->text, "20");
    Claim();
    EXPECT_EQ(store.GetInt("TotalCoins"), 30);
}

TEST_F(DailyRewardTest, SecondClaim_RepeatsTheClaimOnceAndClosesTheWindow) {
    OpenMenuAt("2026-12-25T08:00:00Z");
    reward_callback::AfterClaimReward2();  // before any claim: nothing to repeat
    EXPECT_EQ(store.GetInt("TotalCoins"), 0);
    EXPECT_FALSE(Reward().dailyRewardPanel.Get()->ActiveSelf());
    // The call before any claim paid nothing but still closed the window, so it is opened by hand
    // to let the later check see it close again.
    Reward().dailyRewardPanel.Get()->SetActive(true);
    Claim();
    reward_callback::AfterClaimReward2();
    // The claim paid 10 and the repeat pays the same 10 again, not the 20 of the next day.
    EXPECT_EQ(store.GetInt("TotalCoins"), 20);
    EXPECT_EQ(CoinText(), "20");
    EXPECT_FALSE(Reward().dailyRewardPanel.Get()->ActiveSelf());
    reward_callback::AfterClaimReward2();  // a second rewarded ad in the same visit
    EXPECT_EQ(store.GetInt("TotalCoins"), 20);
}

TEST_F(DailyRewardTest, StoredState_OutsideTheCycleOrNotADate_NeverLocksTheReward) {
    store.SetInt("CurrentDay", 7);
    // As text this sorts after any real date of four-digit years, so a plain string comparison
    // would refuse claims for good. It is treated as if no claim had been made, and the position
    // 7, outside 0 to 2, falls back to 0.
    store.SetString("LastClaimDate", "9999-99-99");
    OpenMenuAt("2026-12-25T08:00:00Z");
    EXPECT_TRUE(Reward().canClaim);
    Claim();
    EXPECT_EQ(store.GetInt("TotalCoins"), 10) << "the cycle starts over at day 1";
    EXPECT_EQ(store.GetInt("CurrentDay"), 1);
}

TEST_F(DailyRewardTest, ClaimBeforeItIsDue_ChangesNothing) {
    store.SetString("LastClaimDate", "2026-12-25");
    store.SetInt("CurrentDay", 2);
    OpenMenuAt("2026-12-25T20:00:00Z");
    // Called without the extra frame of Claim, because the countdown is already running from the
    // opening: at 20:00 four hours remain. The stored day 2 stays, so a refused claim does not use
    // up a day.
    Reward().ClaimReward();
    EXPECT_EQ(store.GetInt("TotalCoins"), 0);
    EXPECT_EQ(store.GetInt("CurrentDay"), 2);
    EXPECT_EQ(Timer(), "04:00:00");
    EXPECT_EQ(store.GetInt("CanShow"), 0);
}

}  // namespace
}  // namespace tusk::test
