// The result panel's count-up: row timings in real time, ticks, the coin credit and the double-coins count.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/store/progress_store.h"
#include "engine/ui/text.h"
#include "game/mission/game_manager.h"
#include "game/mission/win_fail_animation.h"
#include "tests/game/support/mission_world.h"

namespace tusk::test {
namespace {

// A mission on level 1 whose figures are set by hand, with the win panel about to be shown.
class ResultPanel : public MissionWorld {
protected:
    void SetUp() override {
        // Audio comes first because the tests count ticks by asking whether the tick's source is
        // playing.
        UseAudio();
        store.SetInt("LevelSelected", 1);
        store.SetInt("TotalCoins", 100);
        OpenHunting();
        Frames(2);
    }
    // Coins follow from the shots, 5 a body shot and 10 a head shot: four and one make 30, which
    // takes the balance from 100 to 130.
    void SetFigures(int bodyShots, int headShots) {
        Mission().bodyShotsC = bodyShots;
        Mission().headShotsC = headShots;
        Mission().coins = 5 * bodyShots + 10 * headShots;
    }
    // Shows the panel and runs the frame in which it starts.
    void ShowPanel() {
        Named("Win Panel").SetActive(true);
        Frames(1);
    }
    bool RowShown(int row) { return Shown("Win Row " + std::to_string(row)); }
    const std::string& Row(int row) { return TextOf("Win Row Text " + std::to_string(row)); }
    // Asked once a frame, so a count of ticks is right only while each sound lasts for a single
    // one of these checks.
    bool Ticked() { return Named("Tick").GetComponent<AudioSource>()->IsPlaying(); }
    // Frames until `done`, counting the frames in which a tick was played.
    int FramesCountingTicks(const std::function<bool()>& done, int& ticks) {
        // The tick is counted before `done` is asked, so one that sounds in the last frame is not
        // lost. `ticks` is added to, never reset, and can run on over several waits.
        return FramesUntil([&] {
            if (Ticked()) ++ticks;
            return done();
        });
    }
};

TEST_F(ResultPanel, Sequence_BringsRowsInOnTheRealClockAndCreditsTheCoinsOnce) {
    SetFigures(4, 1);
    engine.time.timeScale = 0;  // the panel keeps its pace whatever the game speed
    ShowPanel();
    EXPECT_EQ(WinFailAnimation::Instance.Get(), Named("Win Panel").GetComponent<WinFailAnimation>());
    EXPECT_TRUE(RowShown(0));
    EXPECT_TRUE(Shown("Win Button 0"));
    EXPECT_FALSE(RowShown(1));
    EXPECT_EQ(TextOf("Win Balance"), "100");

    int ticks = 0;
    // Each wait begins where the one before it ended, so the numbers are gaps: 60 frames are 1 s,
    // then 0.4 s to the credit and 0.8 s to the next row.
    EXPECT_NEAR(FramesCountingTicks([&] { return RowShown(1); }, ticks), 60, 1);
    EXPECT_EQ(Row(1), "1");
    EXPECT_TRUE(Shown("Win Button 1"));
    EXPECT_NEAR(FramesCountingTicks([&] { return store.GetInt("TotalCoins") != 100; }, ticks), 24, 1);
    EXPECT_EQ(store.GetInt("TotalCoins"), 130);
    EXPECT_EQ(TextOf("Win Balance"), "130");
    EXPECT_NEAR(FramesCountingTicks([&] { return RowShown(2); }, ticks), 48, 1);
    EXPECT_TRUE(Shown("Win Button 2"));
    // The row comes in already showing 1 and holds each value for 0.2 s; the loop ends as it turns
    // to 4.
    for (const char* value : {"1", "2", "3"}) {
        EXPECT_EQ(Row(2), value);
        EXPECT_NEAR(FramesCountingTicks([&] { return Row(2) != value; }, ticks), 12, 1);
    }
    EXPECT_EQ(Row(2), "4");
    EXPECT_NEAR(FramesCountingTicks([&] { return RowShown(3); }, ticks), 54, 2);
    EXPECT_EQ(ticks, 5);  // one per counted value
    EXPECT_EQ(Row(3), "-");

    // Long after the last row has come in, a second credit would show here as 160.
    Seconds(5);
    EXPECT_EQ(store.GetInt("TotalCoins"), 130);
}

TEST_F(ResultPanel, ZeroHeadShots_LeaveTheirRowUntouchedAndSilent) {
    SetFigures(1, 0);
    ShowPanel();
    int ticks = 0;
    FramesCountingTicks([&] { return RowShown(3); }, ticks);
    // A count of zero is not written as "0": the row keeps the dash it had before the panel was
    // shown.
    EXPECT_EQ(Row(1), "-");
    EXPECT_EQ(Row(2), "1");
    EXPECT_EQ(ticks, 1);  // the one body shot's
}

TEST_F(ResultPanel, DoubleCoins_CountsTheCoinRowAtThirtyAStepAndShowsTheNewBalance) {
    SetFigures(4, 1);
    ShowPanel();
    // The whole sequence for these figures takes 60 + 24 + 48 + 36 + 54 = 222 frames, or 3.7 s, so
    // four seconds see it finished.
    Seconds(4);
    ASSERT_EQ(store.GetInt("TotalCoins"), 130);
    // The store and the mission's coins are doubled within the call; only the coin row and the
    // balance text take time to catch up.
    Mission().AfterDoubleCoins();
    EXPECT_EQ(store.GetInt("TotalCoins"), 160);
    EXPECT_EQ(Mission().coins, 60);
    EXPECT_EQ(TextOf("Win Coins"), "60");
    EXPECT_FALSE(Shown("Double Coins"));
    EXPECT_EQ(Row(3), "1");

    int ticks = 0;
    // The balance text changes 1.5 s in, while the coin row is still counting, so the second wait
    // measures only the remainder.
    const int toBalance = FramesCountingTicks([&] { return TextOf("Win Balance") == "160"; }, ticks);
    EXPECT_NEAR(toBalance, 90, 1);
    const int toEnd = FramesCountingTicks([&] { return Row(3) == "60"; }, ticks);
    EXPECT_NEAR(toBalance + toEnd, 118, 2);  // 59 more steps of 1/30 s
    // One more second shows that the count stops at 60 instead of running past it.
    Seconds(1);
    EXPECT_EQ(Row(3), "60");
    EXPECT_EQ(ticks, 10);  // on 6, 12, ..., 60
}

TEST(ResultPanelAlone, WithoutAController_CountsNothingAndCreditsNothing) {
    // Declared ahead of the engine that is built on it, so it is also destroyed after it.
    ManualClock clock;
    Engine engine{clock};
    ProgressStore& store = engine.AddSystem(ProgressStore::InMemory());
    store.SetInt("TotalCoins", 7);
    GameObject& panel = *engine.CreateObject("Panel");
    auto* countUp = panel.AddComponent<WinFailAnimation>();
    // Four rows, matching rows 0 to 3 of the real panel, are wired by hand because no scene
    // supplies them.
    for (int row = 0; row < 4; ++row) {
        GameObject& bar = *engine.CreateObject("Row", &panel);
        bar.AddComponent<Text>()->SetText("-");
        countUp->textBars.emplace_back(&bar);
    }
    // Five seconds, longer than the 3.7 s of the full sequence above, leave time for a late credit
    // to show.
    for (int frame = 1; frame <= 300; ++frame) {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }
    EXPECT_EQ(store.GetInt("TotalCoins"), 7);
    for (const Ref<GameObject>& bar : countUp->textBars) {
        EXPECT_TRUE(bar->ActiveSelf());
        EXPECT_EQ(bar->GetComponent<Text>()->text, "-");
    }
}

}  // namespace
}  // namespace tusk::test
