// The hunting mission controller: set-up by level, the clock, failure and revive, win, pause and leaving.
#include <limits>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/mission/level.h"
#include "game/mission/game_manager.h"
#include "game/mission/gun_unlock.h"
#include "game/mission/win_fail_animation.h"
#include "game/combat/i_damageable.h"
#include "engine/ui/text.h"
#include "kit/controls/first_person_controls.h"
#include "kit/markers/target_markers.h"
#include "kit/weapons/ammo_readout.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"
#include "tests/game/support/mission_world.h"

namespace tusk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Plays hunting missions in a built world and checks the controller from set-up to leaving. A test
// stores its selection, calls OpenHunting with the sizes it needs and StartClock to get past the
// briefing. It then calls the controller, damages targets or lets time pass. The fixture's helpers
// look things up in the live scene, so they work only once a mission is open. The mission clock
// follows game time, while the countdown after a failure follows real time and runs on through a
// pause.
class HuntingController : public MissionWorld {
protected:
    const std::string& Sky() { return RenderSettings::Find(engine)->skyLook; }
    bool MarkersOn() { return Mission().targetMarkers->AreMarkersOn(); }
    AmmoReadout& Readout() { return *engine.FindWithTag("gun")->GetComponent<AmmoReadout>(); }
    Weapon& Gun(int index) { return *engine.FindWithTag("gun")->GetComponent<WeaponManager>()->WeaponAt(index); }
    float ReviveFill() { return Named("Revive Ring").GetComponent<Image>()->fillAmount; }
};

// Fractions are cut off, not rounded, so 59.99 reads 00:59 and 95.5 reads 01:35. A clock that has
// stepped just below zero still reads 00:00.
TEST(GameManagerFormat, FormatTime_WholeMinutesAndSecondsTwoDigitsEach) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{95.5f, "01:35"}, {600, "10:00"}, {59.99f, "00:59"}, {0, "00:00"}, {-0.01f, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(GameManager::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(HuntingController, StartUp_DressesTheLevelByIndex) {
    // Levels 2 and 6 share a sky and an environment, so the dressing is picked by index and
    // repeats. Level 22 keeps the default sky, and its -1 matches no e from 0 to 3, so all four
    // environments must be hidden.
    const struct {
        int level;
        const char* sky;
        int environment;  // -1: none shown
    } cases[] = {{2, "night", 2}, {6, "night", 2}, {5, "dusk", 1}, {22, "default sky", -1}};
    for (const auto& c : cases) {
        store.SetInt("LevelSelected", c.level);
        OpenHunting({.levelCount = 25});
        Frames(2);  // the level takes its census in the frame after it is shown
        EXPECT_EQ(Sky(), c.sky) << c.level;
        for (int e = 0; e < 4; ++e)
            EXPECT_EQ(Shown("Environment " + std::to_string(e)), e == c.environment) << c.level << " env " << e;
        EXPECT_TRUE(Shown("Level " + std::to_string(c.level))) << c.level;
        EXPECT_TRUE(Shown("Objective Panel"));
        // The player sees levels counted from 1, while the store counts them from 0.
        EXPECT_EQ(TextOf("Level Number"), std::to_string(c.level + 1));
        EXPECT_EQ(TextOf("Enemies Left"), "2 / 2");
        // The level's time is loaded at set-up, but the clock waits until the briefing has been
        // dismissed.
        EXPECT_FLOAT_EQ(Mission().totalTime, 60);
        EXPECT_FALSE(Mission().startTimer);
    }
    EXPECT_EQ(engine.time.targetFrameRate, 60);
    EXPECT_EQ(engine.time.sleepTimeout, SleepTimeout::NeverSleep);
}

// A stored index outside the levels (an old save, a hand-set value) plays the nearest real level, with
// the correction in the store and the log, with no overflow; below the first level that is the first,
// intro and all.
TEST_F(HuntingController, StartUp_SelectionOutsideTheLevels_PlaysTheNearestLevelAndLogsIt) {
    const struct {
        int stored;
        int played;
        const char* logged;
    } cases[] = {{99, 4, "\"LevelSelected\" holds 99, outside 0 to 4; index 4 is used instead\n"},
                 {std::numeric_limits<int>::max(), 4,
                  "\"LevelSelected\" holds 2147483647, outside 0 to 4; index 4 is used instead\n"},
                 {-1, 0, "\"LevelSelected\" holds -1, outside 0 to 4; index 0 is used instead\n"}};
    for (const auto& c : cases) {
        store.SetInt("LevelSelected", c.stored);
        // The mission opened for the previous case has written to the log too, so it is emptied
        // before this one.
        log::TakeRecent();
        OpenHunting({.levelCount = 5});
        Frames(1);
        EXPECT_THAT(log::TakeRecent(), HasSubstr(c.logged));
        EXPECT_EQ(store.GetInt("LevelSelected"), c.played);
        // Only the case that plays index 0 needs this wait. The others go to the briefing without
        // an intro.
        Seconds(2.5);  // past the first level's 2-second intro timeline
        ASSERT_TRUE(Shown("Objective Panel")) << c.stored;
        EXPECT_TRUE(Shown("Level " + std::to_string(c.played))) << c.stored;
        EXPECT_EQ(TextOf("Level Number"), std::to_string(c.played + 1));
        EXPECT_EQ(TextOf("Enemies Left"), "2 / 2");
    }
}

TEST_F(HuntingController, StartUp_InAnotherMode_DressesButShowsNoLevelAndNeverStartsTheClock) {
    store.SetInt("SelectedMode", 1);
    store.SetInt("LevelSelected", 3);
    OpenHunting({.levelCount = 5});
    // Longer than the intro and the seven seconds after a briefing together, so a clock that was
    // going to start would be running by now.
    Seconds(10);
    // The stored level index still picks the dressing: 3 gives the snow sky and environment 3.
    EXPECT_EQ(Sky(), "snow");
    EXPECT_TRUE(Shown("Environment 3"));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Shown("Level " + std::to_string(i)));
    EXPECT_FALSE(Shown("Objective Panel"));
    EXPECT_FALSE(Mission().startTimer);
}

TEST_F(HuntingController, FirstLevel_PlaysTheIntroTimelineBeforeTheBriefing) {
    // Nothing is stored, so the selection is index 0, the level that has an intro.
    OpenHunting();
    Frames(2);
    EXPECT_TRUE(Shown("Promo"));
    EXPECT_FALSE(Shown("HUD"));
    EXPECT_FALSE(Shown("Touch Controls"));
    EXPECT_FALSE(Shown("Objective Panel"));
    EXPECT_FALSE(MarkersOn());
    // With the two frames above this is about 1.88 s, just short of the end. The next 0.2 s go
    // past it.
    Seconds(1.85);
    EXPECT_FALSE(Shown("Objective Panel"));
    Seconds(0.2);  // the 2-second timeline has played to its end
    EXPECT_FALSE(Shown("Promo"));
    EXPECT_TRUE(Shown("Objective Panel"));
    EXPECT_TRUE(Shown("Level 0"));
    EXPECT_TRUE(Shown("HUD"));
}

TEST_F(HuntingController, FirstLevel_SkippedTimelineGoesStraightToTheBriefing) {
    OpenHunting();
    Frames(1);
    log::TakeRecent();
    // Ends the intro by hand: the briefing has to be up when the call returns, with no further
    // frame.
    Mission().AfterSkipTimeline();
    EXPECT_THAT(log::TakeRecent(), HasSubstr("Analytics event: SkipPromo\n"));
    EXPECT_TRUE(Shown("Objective Panel"));
    EXPECT_FALSE(Shown("Promo"));
}

TEST_F(HuntingController, Briefing_Dismissed_StartsTheClockSevenGameSecondsLater) {
    // Index 1 has no intro, so one frame is enough to reach the briefing.
    store.SetInt("LevelSelected", 1);
    OpenHunting();
    Frames(1);
    Mission().onObjectiveDisable();
    EXPECT_FALSE(Shown("Objective Panel"));
    EXPECT_TRUE(Shown("Cut Scene 1"));
    EXPECT_TRUE(Shown("Promo Image"));
    EXPECT_FALSE(Shown("Touch Controls"));
    // 6.9 s and then 7.1 s bracket the seven-second wait.
    Seconds(6.9);
    EXPECT_FALSE(Mission().startTimer);
    Seconds(0.2);
    EXPECT_TRUE(Mission().startTimer);
    EXPECT_FALSE(Shown("Cut Scene 1"));
    EXPECT_TRUE(Shown("Touch Controls"));
    EXPECT_TRUE(Shown("HUD"));
    EXPECT_TRUE(MarkersOn());
    EXPECT_TRUE(Readout().IsShown());
    Mission().UpdateTimerText();  // the level's full time, spaced
    // This form has spaces around the colon. When the clock runs out, the same text reads "00:00"
    // without them.
    EXPECT_EQ(TextOf("Timer"), "01 : 00");
}

TEST_F(HuntingController, SoundSetting_MutesOrUnmutesOnlyForZeroAndOne) {
    UseAudio();
    AudioSystem& audio = *engine.GetSystem<AudioSystem>();
    store.SetInt("LevelSelected", 1);
    const struct {
        std::optional<int> setting;  // absent first: keys are never removed
        float volume;
    } cases[] = {{std::nullopt, 0.5f}, {0, 0}, {1, 1}, {2, 0.5f}};
    for (const auto& c : cases) {
        // 0.5 is neither muted nor full, so an untouched volume can be told from one that was set.
        // An absent key and a 2 both leave it alone.
        audio.SetMasterVolume(0.5f);
        if (c.setting) store.SetInt("AudioIs?", *c.setting);
        OpenHunting();
        Frames(1);
        EXPECT_FLOAT_EQ(audio.MasterVolume(), c.volume) << c.setting.value_or(-1);
    }
}

TEST_F(HuntingController, Clock_RunningOut_StoresTheReasonAndShowsTheLosePanelAfterTheRealTimeCountdown) {
    store.SetInt("LevelSelected", 2);
    OpenHunting({.levelTime = 2});
    StartClock();
    int frames = 0;
    // Stops in the frame in which the controller ends its own clock, or after 300 frames if it
    // does not.
    for (; Mission().startTimer && frames < 300; ++frames) Frames(1);
    EXPECT_NEAR(frames / 60.0, 2, 0.05);
    EXPECT_EQ(TextOf("Timer"), "00:00");
    EXPECT_EQ(store.GetString("FailReason"), "Time ran out");
    EXPECT_EQ(TextOf("Fail Reason"), "Time ran out");
    EXPECT_TRUE(Shown("Revive Panel"));
    EXPECT_EQ(TextOf("Revive Digit"), "5");
    EXPECT_FALSE(Readout().IsShown());
    EXPECT_FALSE(MarkersOn());

    // Frozen game time does not hold the countdown back: 5 steps of 1 s, then 0.4 s.
    Mission().PauseGame();
    store.SetString("FailReason", "No Ammo Left");  // the gun emptied behind the panel: not what it shows
    log::TakeRecent();
    // 60 frames are one step of the countdown: the digit goes from 5 to 4 and the ring to 4/5 =
    // 0.8.
    Frames(60);
    EXPECT_EQ(TextOf("Revive Digit"), "4");
    EXPECT_FLOAT_EQ(ReviveFill(), 0.8f);
    Frames(240);
    EXPECT_EQ(TextOf("Revive Digit"), "0");
    EXPECT_FLOAT_EQ(ReviveFill(), 0);
    // 23 frames are 0.383 s, still inside the last 0.4 s.
    Frames(23);
    EXPECT_FALSE(Shown("Lose Panel"));
    Frames(2);  // 0.4 s is 24 frames, give or take the clock's rounding
    EXPECT_TRUE(Shown("Lose Panel"));
    EXPECT_FALSE(Shown("Revive Panel"));
    // The event carries the level number counted from 1 and the reason kept when the mission
    // failed, not the text put into the store since.
    EXPECT_THAT(log::TakeRecent(), HasSubstr("Analytics event: ModeAdventureFailLevel_3Time ran out\n"));
    EXPECT_EQ(TextOf("Lose Coins"), "0");
}

TEST_F(HuntingController, Fail_CalledEveryFrame_RunsOneCountdown) {
    store.SetInt("LevelSelected", 1);
    OpenHunting();
    StartClock();
    log::TakeRecent();
    // Two seconds of calls. If each one started the countdown again, the digit would stay at 5 and
    // not reach 3.
    for (int frame = 0; frame < 120; ++frame) {
        store.SetString("FailReason", "No Ammo Left");
        Mission().Fail();
        Frames(1);
    }
    EXPECT_EQ(TextOf("Revive Digit"), "3");
    // Brings the total to 5.45 s, just past the 5.4 s that the countdown takes.
    Seconds(3.45);
    EXPECT_TRUE(Shown("Lose Panel"));
    const std::string lines = log::TakeRecent();
    EXPECT_THAT(lines, HasSubstr("ModeAdventureFailLevel_2No Ammo Left\n"));
    // The first and the last match are at the same place, so the event was logged once.
    EXPECT_EQ(lines.find("ModeAdventureFailLevel"), lines.rfind("ModeAdventureFailLevel"));
}

TEST_F(HuntingController, CanStopFailRevive_WithoutTheBroker_LeavesTheCountdownRunning) {
    store.SetInt("LevelSelected", 1);
    OpenHunting({.levelTime = 1});
    StartClock();
    Seconds(1.1);
    // Asks for a revive. With no broker to answer, the request must not stop the countdown, or the
    // mission would hang on the revive panel.
    Mission().CanStopFailRevive();
    Seconds(5.5);
    EXPECT_TRUE(Shown("Lose Panel"));
}

TEST_F(HuntingController, Revive_ContinuesWithThirtyMoreSecondsAndTenReserveRounds) {
    store.SetInt("LevelSelected", 1);
    store.SetInt("SelectedWeapon", 2);
    const struct {
        float levelTime;
        float timeLeftBeforeRevive;
    } cases[] = {{1, 0}, {60, 58}};  // by the clock; by an empty gun with time left
    // In the first case the two seconds of play outlast the one-second level, so the clock has
    // already failed it. In the second, Fail ends it with 58 s left.
    for (const auto& c : cases) {
        OpenHunting({.levelTime = c.levelTime});
        StartClock();
        Seconds(2);
        Mission().Fail();  // an empty gun; a no-op once the clock has run out
        ASSERT_FALSE(Mission().startTimer);
        const float left = Mission().totalTime;
        EXPECT_NEAR(left, c.timeLeftBeforeRevive, 0.05f);
        // Emptied first, so the 10 found below is the whole of the reward.
        Gun(2).reserveCount = 0;
        // The broker stops the countdown when the revive is asked for, then delivers the reward.
        Mission().StopRoutine(Mission().failSequence);
        log::TakeRecent();
        Mission().AfterCanStopFailRevive();
        EXPECT_THAT(log::TakeRecent(), HasSubstr("Analytics event: RewardedFailReviveMode1\n"));
        EXPECT_EQ(Gun(2).reserveCount, 10);
        EXPECT_EQ(Gun(1).reserveCount, 36);  // the other guns keep theirs
        // The 30 seconds are added to what was left: 0 becomes 30, and 58 becomes 88.
        EXPECT_FLOAT_EQ(Mission().totalTime, left + 30);
        EXPECT_TRUE(Mission().startTimer);
        EXPECT_FALSE(Shown("Revive Panel"));
        EXPECT_TRUE(MarkersOn());
        EXPECT_TRUE(Readout().IsShown());
        // Longer than a whole countdown, so one that was still running would have raised the lose
        // panel.
        Seconds(6);
        EXPECT_FALSE(Shown("Lose Panel"));
    }
}

TEST_F(HuntingController, Win_ShowsFiguresAndOpensOneMoreLevel) {
    // Level 1 is played while the counter stands at 4. The win adds one to the counter whatever
    // level was played, so it ends at 5.
    store.SetInt("LevelSelected", 1);
    store.SetInt("Mode1LevelUnlocked", 4);
    OpenHunting({.targetsPerLevel = 5});
    StartClock();
    Seconds(1);
    log::TakeRecent();
    KillTargets(3, 2);
    EXPECT_THAT(log::TakeRecent(), HasSubstr("Analytics event: ModeAdventureWinLevel_2\n"));
    EXPECT_FALSE(Mission().startTimer);
    EXPECT_TRUE(Shown("Win A"));
    EXPECT_TRUE(Shown("Win Animation"));
    EXPECT_FALSE(Readout().IsShown());
    EXPECT_FALSE(MarkersOn());
    // 2.9 s and then 3.1 s bracket the three seconds for which the win animation stays up.
    Seconds(2.9);
    EXPECT_FALSE(Shown("Gun Unlock Panel"));
    Seconds(0.2);
    EXPECT_FALSE(Shown("Win Animation"));
    EXPECT_TRUE(Shown("Gun Unlock Panel"));
    // Winning alone does not touch the counter. ContinueWin is the step that raises it.
    EXPECT_EQ(store.GetInt("Mode1LevelUnlocked"), 4);

    Mission().ContinueWin();
    EXPECT_EQ(store.GetInt("Mode1LevelUnlocked"), 5);
    Frames(1);
    EXPECT_TRUE(Shown("Win Panel"));
    EXPECT_FALSE(Shown("Gun Unlock Panel"));
    EXPECT_EQ(TextOf("Win Body"), "3");
    EXPECT_EQ(TextOf("Win Head"), "2");
    // The figures fit 5 coins for a body hit and 10 for a head hit: 3 × 5 + 2 × 10 = 35.
    EXPECT_EQ(TextOf("Win Coins"), "35");
    EXPECT_EQ(TextOf("Lose Coins"), "35");
    EXPECT_EQ(TextOf("Win Time"), "00:04");
    EXPECT_EQ(Mission().coins, 35);
}

// At 0 the panel opens, stays up and stores 1. At 15 it still opens, but gives way at once to the
// win panel and leaves the count alone. At 16 it does not open, so its own count stays 0 and the
// win panel follows directly.
TEST_F(HuntingController, Win_GunUnlockPanelShownWhileCountIsWithinThreePerPicture) {
    const struct {
        int count;
        bool panelShown;
    } cases[] = {{0, true}, {15, true}, {16, false}};
    for (const auto& c : cases) {
        store.SetInt("Count", c.count);
        store.SetInt("LevelSelected", 1);
        OpenHunting({.targetsPerLevel = 1});
        StartClock();
        KillTargets(1, 0);
        Seconds(3);
        // One more frame for the panel's first update, in which it reads the stored count.
        Frames(1);
        // The panel reads "Count" when it first shows; from 15 on it continues the win at once.
        EXPECT_EQ(GunUnlock::instance->count, c.panelShown ? c.count : 0) << c.count;
        EXPECT_EQ(Shown("Gun Unlock Panel"), c.panelShown && c.count < 15) << c.count;
        Frames(2);
        EXPECT_EQ(Shown("Win Panel"), c.count >= 15) << c.count;
        EXPECT_EQ(store.GetInt("Count"), c.count < 15 ? c.count + 1 : c.count) << c.count;
    }
}

TEST_F(HuntingController, LastKillThenEmptyGun_TheFailureFirstDecidesAndTheBodiesLeavingWinNothing) {
    store.SetInt("LevelSelected", 1);
    OpenHunting({.targetsPerLevel = 2});
    StartClock();
    log::TakeRecent();
    // 200 damage kills a target, but the win waits for the census to find none left. The failure
    // reported on the next line therefore comes first.
    for (IDamageable* target : Targets()) target->ApplyDamage(200);
    Mission().ReportFailure("No Ammo Left");  // the killing round emptied the gun
    Seconds(3);
    Frames(1);  // the bodies have left: the census finds no target
    EXPECT_FALSE(Mission().HasWon);
    EXPECT_FALSE(Shown("Win A"));
    // With the three seconds above this is well past the 5.4 s countdown, so the lose panel must
    // be up.
    Seconds(6);
    EXPECT_TRUE(Shown("Lose Panel"));
    EXPECT_FALSE(Shown("Win Panel"));
    const std::string lines = log::TakeRecent();
    EXPECT_THAT(lines, HasSubstr("ModeAdventureFailLevel_2No Ammo Left\n"));
    EXPECT_THAT(lines, Not(HasSubstr("ModeAdventureWinLevel")));
}

TEST_F(HuntingController, LastKillBehindTheReviveCountdown_WinsOnlyOnceRevived) {
    store.SetInt("LevelSelected", 1);
    OpenHunting({.targetsPerLevel = 1, .levelTime = 1});
    StartClock();
    Seconds(1.1);  // out of time: the countdown is up
    ASSERT_TRUE(Shown("Revive Panel"));
    Targets().front()->ApplyDamage(200);  // a round still in flight
    Seconds(3);
    // By now the census has found no target left, yet no win may be declared while the failure
    // stands.
    Frames(1);
    EXPECT_FALSE(Mission().HasWon);
    Mission().StopRoutine(Mission().failSequence);
    Mission().AfterCanStopFailRevive();
    // The win that was held back comes within the revive call itself, before another frame runs.
    EXPECT_TRUE(Mission().HasWon);
    EXPECT_TRUE(Shown("Win A"));
    Mission().Fail();  // and nothing fails it from here on
    EXPECT_FALSE(Shown("Revive Panel"));
}

TEST_F(HuntingController, ResultCredit_PaysTheMissionsCoinsOnceWhicheverPanelsCountUp) {
    store.SetInt("LevelSelected", 1);
    store.SetInt("TotalCoins", 100);
    OpenHunting({.targetsPerLevel = 2});
    // Gives the lose panel a count-up of its own, so that two of them could pay out in the same
    // mission.
    WinFailAnimation* loseCountUp = Named("Lose Panel").AddComponent<WinFailAnimation>();
    loseCountUp->coinText = Named("Win Balance").GetComponent<Text>();
    StartClock();
    WinMission(1, 1);
    Seconds(2);
    // One body and one head hit earn 5 + 10 = 15 on top of the stored 100.
    EXPECT_EQ(store.GetInt("TotalCoins"), 115);
    Named("Lose Panel").SetActive(true);  // a second result panel starts its own count-up
    Seconds(2);
    EXPECT_EQ(store.GetInt("TotalCoins"), 115);
}

TEST_F(HuntingController, WinningTheSameLevelTwice_OpensTwoMoreLevels) {
    store.SetInt("LevelSelected", 1);
    // The counter moves by one per win and does not look at which level was won, so two wins of
    // level 1 take it from 0 to 2. The selection stays where it was.
    for (int play = 0; play < 2; ++play) {
        OpenHunting();
        StartClock();
        WinMission(2, 0);
    }
    EXPECT_EQ(store.GetInt("Mode1LevelUnlocked"), 2);
    EXPECT_EQ(store.GetInt("LevelSelected"), 1);
}

TEST_F(HuntingController, Pause_StopsGameTimeAndTheClock) {
    store.SetInt("LevelSelected", 1);
    OpenHunting();
    StartClock();
    Mission().PauseGame();
    // Read after pausing and compared exactly below: at time scale 0 nothing at all may be taken
    // off.
    const float left = Mission().totalTime;
    EXPECT_EQ(engine.time.timeScale, 0);
    EXPECT_TRUE(Shown("Pause Panel"));
    EXPECT_FALSE(MarkersOn());
    EXPECT_FALSE(Readout().IsShown());
    Seconds(3);
    EXPECT_EQ(Mission().totalTime, left);
    Mission().ResumeGame();
    EXPECT_EQ(engine.time.timeScale, 1);
    EXPECT_FALSE(Shown("Pause Panel"));
    EXPECT_TRUE(MarkersOn());
    EXPECT_TRUE(Readout().IsShown());
    Seconds(1);
    EXPECT_NEAR(Mission().totalTime, left - 1, 0.02f);
}

// Plays the window losing its focus in the input phase of the next frame, and getting it back after.
class FocusLoss final : public EngineSystem {
public:
    bool loseNextFrame = false;
    // exchange hands back the flag and clears it in one step, so focus is lost for a single frame
    // and reported as present in all the others.
    void PollEvents(Engine& e) override { e.input.SetFocused(!std::exchange(loseNextFrame, false)); }
};

TEST_F(HuntingController, FocusLoss_PausesOnlyARunningMission) {
    FocusLoss& focus = engine.AddSystem(std::make_unique<FocusLoss>());
    store.SetInt("LevelSelected", 1);
    OpenHunting();
    focus.loseNextFrame = true;  // during the briefing: nothing to pause yet
    Frames(2);
    EXPECT_FALSE(Shown("Pause Panel"));
    StartClock();
    focus.loseNextFrame = true;
    // One frame is enough: the loss is fed in at its start and the mission must be paused by its
    // end.
    Frames(1);
    EXPECT_EQ(engine.time.timeScale, 0);
    EXPECT_TRUE(Shown("Pause Panel"));
}

// Escape raises the kit's pause. Once the loading bar is up, a pause would freeze the bar for good.
TEST_F(HuntingController, KitPause_PausesAndResumesOnlyAMissionInPlay) {
    store.SetInt("LevelSelected", 1);
    OpenHunting();
    Frames(1);
    GameObject* player = engine.Find("Player");
    ASSERT_NE(player, nullptr);
    FirstPersonControls& controls = *player->GetComponent<FirstPersonControls>();
    controls.RequestPause();
    EXPECT_FALSE(Shown("Pause Panel")) << "behind the briefing";
    StartClock();
    controls.RequestPause();
    EXPECT_EQ(engine.time.timeScale, 0);
    EXPECT_TRUE(Shown("Pause Panel"));
    // The same request resumes a mission that it finds paused.
    controls.RequestPause();
    EXPECT_EQ(engine.time.timeScale, 1);
    EXPECT_FALSE(Shown("Pause Panel"));
    controls.RequestPause();
    Mission().Home();
    // Home has already set the time scale back to 1, and the mission is leaving, so this request
    // must change nothing.
    controls.RequestPause();
    EXPECT_EQ(engine.time.timeScale, 1);
    Seconds(5.1);
    EXPECT_EQ(SceneName(), "MainMenu");
}

// The overlay and markers the player's body brings serve only a scene that sets none of its own.
TEST_F(HuntingController, PlayerControls_TakenFromTheBodyOnlyWhenTheSceneHasNone) {
    player.withControls = true;
    // The body brings its controls in both rounds. With scene controls present, the references
    // must still point at the scene's own objects.
    for (const bool sceneHasThem : {true, false}) {
        store.SetInt("LevelSelected", 1);
        OpenHunting({.sceneControls = sceneHasThem});
        Frames(2);
        EXPECT_EQ(Mission().touchControls.Get(), &Named(sceneHasThem ? "Touch Controls" : "Player Touch"));
        EXPECT_EQ(&Mission().targetMarkers->GetGameObject(), &Named(sceneHasThem ? "Markers" : "Player Markers"));
        EXPECT_FALSE(MarkersOn()) << "off behind the briefing";
        EXPECT_TRUE(Shown(sceneHasThem ? "Touch Controls" : "Player Touch"));
    }
}

// The hunting selection moves on up to index 39; past it the same level is played again.
TEST_F(HuntingController, Next_AdvancesTheHuntingSelectionUpToIndex39WhileAFollowingLevelExists) {
    // Level 1 of 3 moves on to 2. Level 2 is the last of 3, so nothing is stored and the menu
    // opens. Mode 1 leaves the hunting selection alone. Of 42 levels, 38 moves on to 39, but 39
    // stays although two more levels follow.
    const struct {
        int mode;
        int level;
        int levelCount;
        int storedAfter;
        const char* scene;
    } cases[] = {{0, 1, 3, 2, "GamePlay Main"}, {0, 2, 3, 2, "MainMenu"}, {1, 1, 3, 1, "GamePlay Main"},
                 {0, 38, 42, 39, "GamePlay Main"}, {0, 39, 42, 39, "GamePlay Main"}};
    for (const auto& c : cases) {
        store.SetInt("SelectedMode", c.mode);
        store.SetInt("LevelSelected", c.level);
        OpenHunting({.levelCount = c.levelCount});
        Frames(1);
        Mission().PauseGame();  // a leaving button on the pause panel still runs the bar
        Mission().Next();
        EXPECT_EQ(store.GetInt("LevelSelected"), c.storedAfter) << c.level;
        // The pause has to be lifted here, since the bar runs in game time.
        EXPECT_EQ(engine.time.timeScale, 1);
        EXPECT_TRUE(Shown("Loading Panel"));
        Seconds(2.5);
        EXPECT_NEAR(Named("Loading Bar").GetComponent<Slider>()->value, 0.5f, 0.02f);
        EXPECT_EQ(SceneName(), "GamePlay Main");
        // 5.05 s in total, just past the five-second bar.
        Seconds(2.55);
        EXPECT_EQ(SceneName(), c.scene) << c.level;
    }
}

TEST_F(HuntingController, HomeAndRestart_LoadTheirScenesAfterTheFiveSecondBar) {
    store.SetInt("LevelSelected", 1);
    OpenHunting();
    Frames(1);
    Mission().Home();
    Seconds(4.9);
    EXPECT_EQ(SceneName(), "GamePlay Main");
    Seconds(0.2);
    EXPECT_EQ(SceneName(), "MainMenu");
    OpenHunting();
    Frames(1);
    Mission().Restart();
    Seconds(5.1);
    EXPECT_EQ(SceneName(), "GamePlay Main");
    // Two missions were opened by the test and the restart built the third. The trip to the main
    // menu builds none.
    EXPECT_EQ(player.built, 3);  // a fresh mission with its own player
}

TEST_F(HuntingController, Skip_OpensOneMoreLevelAndMovesOn) {
    store.SetInt("LevelSelected", 1);
    OpenHunting();
    Frames(1);
    log::TakeRecent();
    Mission().AfterSkip();
    EXPECT_THAT(log::TakeRecent(), HasSubstr("Analytics event: SkipLevelAdventure_2\n"));
    // The skip opens one more level, from 0 to 1, and moves the selection on from 1 to 2, as a win
    // followed by Next would.
    EXPECT_EQ(store.GetInt("Mode1LevelUnlocked"), 1);
    EXPECT_EQ(store.GetInt("LevelSelected"), 2);
    EXPECT_TRUE(Shown("Loading Panel"));
}

}  // namespace
}  // namespace tusk::test
