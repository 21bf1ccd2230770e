// The post-win gun-unlock panel: the schedule by "Count", the overlay animation, the buttons and the gun reward.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/mission/game_manager.h"
#include "game/mission/gun_unlock.h"
#include "tests/game/support/mission_world.h"

namespace tusk::test {
namespace {

using ::testing::HasSubstr;

// Level 1 won: the panel is shown by hand with "Count" as the case needs.
class GunUnlockPanel : public MissionWorld {
protected:
    // The keys are stored before the scene opens, so everything that starts with it finds them in
    // place. Each call opens the scene again, which lets one test loop over many counts. On return
    // the panel has run one frame.
    void ShowPanelWithCount(int count) {
        store.SetInt("Count", count);
        store.SetInt("LevelSelected", 1);
        OpenHunting();
        Frames(2);
        Named("Gun Unlock Panel").SetActive(true);
        Frames(1);
    }
    // The fill is the part still covered: 1 hides the gun, 0 shows it whole, and the percentage
    // reads the rest, so 0.7 goes with 30%.
    float Fill(int slot) { return Named("Gun Lock " + std::to_string(slot)).GetComponent<Image>()->fillAmount; }
};

TEST_F(GunUnlockPanel, Step_ShrinksTheOverlayOfTheGunBeingEarned) {
    // Each gun takes three counts: count / 3 is the slot and count % 3 the step. Count 5 gives
    // slot 1 and its third step, fully revealed; count 12 gives slot 4 and its first, 30%.
    const struct {
        int count;
        int slot;
        float fill;
        const char* percent;
        bool revealed;  // No and Ad instead of Continue
    } cases[] = {{0, 0, 0.7f, "30%", false}, {1, 0, 0.4f, "60%", false}, {2, 0, 0, "100%", true},
                 {5, 1, 0, "100%", true},    {12, 4, 0.7f, "30%", false}, {13, 4, 0.4f, "60%", false}};
    for (const auto& c : cases) {
        ShowPanelWithCount(c.count);
        EXPECT_EQ(store.GetInt("Count"), c.count + 1) << c.count;  // at once: leaving mid-way still counts
        EXPECT_TRUE(Shown("Gun Picture " + std::to_string(c.slot))) << c.count;
        EXPECT_TRUE(Shown("Gun Lock " + std::to_string(c.slot))) << c.count;
        // Count 1 also starts near 1, not at the 0.7 where count 0 ended. The slack allows for
        // movement in the panel's first frame.
        EXPECT_GT(Fill(c.slot), 0.98f) << "every step starts fully covered";
        // Either button marks the end of the animation, which takes two seconds however far the
        // overlay has to move.
        const int frames = FramesUntil([&] { return Shown("Continue Button") || Shown("Ad Button"); });
        EXPECT_NEAR(frames, 120, 1) << c.count;
        EXPECT_FLOAT_EQ(Fill(c.slot), c.fill) << c.count;
        EXPECT_EQ(TextOf("Percentage"), c.percent) << c.count;
        EXPECT_EQ(Shown("Ad Button"), c.revealed) << c.count;
        EXPECT_EQ(Shown("No Button"), c.revealed) << c.count;
        EXPECT_EQ(Shown("Continue Button"), !c.revealed) << c.count;
        EXPECT_FALSE(Shown("Win Panel"));
    }
}

TEST_F(GunUnlockPanel, Percentage_CountsUpWhileTheOverlayMoves) {
    // Count 2 uncovers the gun from 1 to 0 in two seconds, so one second lands half way.
    ShowPanelWithCount(2);
    Seconds(1);
    EXPECT_NEAR(Fill(0), 0.5f, 0.02f);
    EXPECT_THAT(TextOf("Percentage"), ::testing::AnyOf("49%", "50%", "51%"));
}

TEST_F(GunUnlockPanel, PastTheSchedule_ContinuesTheWinAtOnceAndKeepsCount) {
    // Five guns of three steps use counts 0 to 14; 15 is the first beyond them, and -1 lies below.
    for (int count : {15, 40, -1}) {
        ShowPanelWithCount(count);
        Frames(1);
        EXPECT_TRUE(Shown("Win Panel")) << count;
        EXPECT_FALSE(Shown("Gun Unlock Panel")) << count;
        EXPECT_EQ(store.GetInt("Count"), count);
        EXPECT_EQ(store.GetInt("Mode1LevelUnlocked"), 1);
        // Cleared so that the next count has to set it again rather than pass on a leftover value.
        store.SetInt("Mode1LevelUnlocked", 0);
    }
}

TEST_F(GunUnlockPanel, AdReward_SelectsTheSlotsGunAndContinuesTheWin) {
    const struct {
        int count;
        int selected;
    } cases[] = {{2, 2}, {5, 3}, {8, 4}, {11, 5}, {14, 6}, {0, 2}};
    for (const auto& c : cases) {
        store.SetInt("SelectedWeapon", 1);
        store.SetInt("Mode1LevelUnlocked", 0);
        ShowPanelWithCount(c.count);
        log::TakeRecent();
        // Showing the panel has already moved "Count" on, from 2 to 3, yet slot 0's gun is due.
        // The reward must follow the slot on show, not the stored count.
        GunUnlock::instance->AfterAdUnlockWinGun();
        EXPECT_THAT(log::TakeRecent(), HasSubstr("Analytics event: RewardedUnlockWinGun\n"));
        EXPECT_EQ(store.GetInt("SelectedWeapon"), c.selected) << c.count;
        EXPECT_EQ(store.GetInt("GunUnlocked_" + std::to_string(c.selected)), 0) << "selected, not owned";
        EXPECT_EQ(store.GetInt("Mode1LevelUnlocked"), 1);
        Frames(1);
        EXPECT_TRUE(Shown("Win Panel"));
    }
}

}  // namespace
}  // namespace tusk::test
