// The helicopter mode on the real content, headless: won by the bot, lost to the chasers, revived, dressed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/audio/audio_source.h"
#include "engine/render/model_part.h"
#include "engine/render/render_settings.h"
#include "engine/store/progress_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/combat/i_damageable_helicopter.h"
#include "game/combat/soldier_health.h"
#include "game/mission/game_manager_heli.h"
#include "game/mission/level_helicopter.h"
#include "game/progress/progress_keys.h"
#include "kit/player/player_look.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"
#include "services/ads/local_ad_network.h"
#include "tests/scenarios/hunt_world.h"
#include "tests/support/temp_dir.h"

namespace tusk::test {
namespace {

// Plays the helicopter mode from a prepared store to its win, loss, revive and exits, and reads
// the results from the scene's objects, the store, the log and the analytics file. A test normally
// calls Open, then DismissBriefing, which lets the soldiers come, and then adds a bot or acts
// itself while StepUntil advances the frames. Mission, Level and Health look up the current
// scene's instances, so they need that scene open, and a reference from them must not be used once
// another scene replaces it. The helpers use fatal assertions, so callers wrap them in
// ASSERT_NO_FATAL_FAILURE to stop as well.
class HeliMission : public ::testing::Test {
protected:
    // Helicopter level `levelIndex` on a fresh store, with the ads and analytics when asked for.
    void Open(int levelIndex, bool withAds = false) {
        // The assignment below would build the new world before destroying the old one. Both would
        // then be alive at once and share the scripts' static instances.
        world.reset();  // one engine at a time
        world = std::make_unique<HuntWorld>(HuntWorld::Opening{
            "GamePlay Heli", {{progress_key::kSelectedMode, game_mode::kHelicopter},
                              {progress_key::kHeliLevelSelected, levelIndex}}});
        // Without ads the world has no GameServices at all, and the analytics file is never
        // written.
        if (!withAds) return;
        ASSERT_NO_FATAL_FAILURE(world->AddAdsAndAnalytics(EventsFile()));
        std::string whyNot;
        // This ad comes up by itself. It is closed here so that the next WatchNextAd in a test
        // meets the ad that the test asked for.
        ASSERT_TRUE(world->WatchNextAd(5, &whyNot)) << "the app-open ad: " << whyNot;
    }
    void Click(const std::string& name) {
        std::string whyNot;
        ASSERT_TRUE(world->ClickNamed(name, &whyNot)) << name << ": " << whyNot;
    }
    // Waits for the typed briefing and dismisses it.
    void DismissBriefing() {
        const LevelHelicopter& level = Level();
        // The button stays hidden until the text is typed out, so the wait is for the button and
        // not for a fixed time.
        ASSERT_TRUE(world->StepUntil([&] { return HuntWorld::Shown(level.okayButton); }, 20));
        ASSERT_NO_FATAL_FAILURE(Click("OK Button"));
        world->Step(0.1);
    }
    GameManagerHeli& Mission() {
        EXPECT_NE(GameManagerHeli::Instance.Get(), nullptr);
        return *GameManagerHeli::Instance.Get();
    }
    LevelHelicopter& Level() {
        EXPECT_NE(LevelHelicopter::Instance.Get(), nullptr);
        return *LevelHelicopter::Instance.Get();
    }
    SoldierHealth& Health() {
        EXPECT_NE(SoldierHealth::Instance.Get(), nullptr);
        return *SoldierHealth::Instance.Get();
    }
    Weapon& DoorGun() {
        GameObject* holder = world->GetEngine().FindWithTag("gun");
        EXPECT_NE(holder, nullptr);
        return *holder->GetComponent<WeaponManager>()->CurrentWeapon();
    }
    std::string Stored(const char* key) { return world->Store().GetString(key); }
    std::filesystem::path EventsFile() const { return folder.Path() / "analytics.jsonl"; }
    std::string LoggedEvents() {
        // The file is read through a stream of its own, which sees only what the service has
        // already written out.
        world->Analytics().Flush();
        std::ifstream in(EventsFile());
        // Reads the file byte for byte, white space included. A file that cannot be opened gives
        // an empty string, so a search for an expected event then fails.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The chasers reach the flags while the bot does nothing; the gunner dies there.
    void DieToTheChasers() {
        ASSERT_NO_FATAL_FAILURE(DismissBriefing());
        world->AddBot("lose");
        // Whatever first shows the revive panel, the reason must already be stored by then.
        ASSERT_TRUE(world->StepUntil([&] { return HuntWorld::Shown(Mission().failRevivePanel); }, 85));
        EXPECT_EQ(Stored(progress_key::kFailReason), "Soldier Died");
        EXPECT_TRUE(Health().isDead);
        EXPECT_EQ(Health().totalHealth, 0);
    }

    // Declared before `world` and so destroyed after it: the analytics service is gone before the
    // folder it writes to.
    TempDir folder{"heli-mission"};
    std::unique_ptr<HuntWorld> world;
};

// The menu's helicopter grid opens the level at once; a win opens the next one there.
TEST_F(HeliMission, FromTheMenu_OpensAtOnceAndAWinOpensLevelTwo) {
    // Built directly and not through Open, because the mode and the level must get into the store
    // by the menu's own buttons.
    world = std::make_unique<HuntWorld>(HuntWorld::FirstRun{"MainMenu"});
    world->Step(0.5);
    ASSERT_NO_FATAL_FAILURE(Click("Helicopter Mode Button"));
    world->Step(0.1);
    ASSERT_NO_FATAL_FAILURE(Click("Helicopter Level 1"));
    // The limit is a tenth of a second, so a loading bar of several seconds, like the one on the
    // way out of a mission, would fail here.
    ASSERT_TRUE(world->StepUntil([&] { return world->SceneName() == "GamePlay Heli"; }, 0.1)) << "no loading bar";
    EXPECT_EQ(world->Store().GetInt(progress_key::kSelectedMode), game_mode::kHelicopter);
    EXPECT_EQ(world->Store().GetInt(progress_key::kHeliLevelSelected), 0);
    ASSERT_NO_FATAL_FAILURE(DismissBriefing());
    world->AddBot("heli");
    ASSERT_TRUE(world->StepUntil([&] { return HuntWorld::Shown(Mission().WinPanel); }, 85)) << "the bot did not win";
    world->Step(4);  // the count-up reveals the panel's buttons
    ASSERT_NO_FATAL_FAILURE(Click("Win Home Button"));
    ASSERT_TRUE(world->StepUntil([&] { return world->SceneName() == "MainMenu"; }, 6));
    world->Step(0.5);
    EXPECT_TRUE(world->Named("Helicopter Level 2").GetComponent<Button>()->interactable);
    // One win opens one level: the second button is enabled and the third stays locked.
    EXPECT_FALSE(world->Named("Helicopter Level 3").GetComponent<Button>()->interactable);
}

TEST_F(HeliMission, ClockRunsFromTheStart_ThroughTheBriefing) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    world->Step(2);
    GameManagerHeli& mission = Mission();
    EXPECT_TRUE(HuntWorld::Shown(mission.ObjectivePanel));
    EXPECT_TRUE(mission.startTimer);
    // Two seconds have been stepped with the briefing still up, so a clock that waited for the OK
    // button would still show the full level time.
    EXPECT_NEAR(mission.totalTime, Level().LevelTime - 2, 0.05f);
    EXPECT_EQ(world->Named("Targets Left").GetComponent<Text>()->text, "3 / 3");
    EXPECT_FALSE(HuntWorld::Shown(mission.spawns[0])) << "the soldiers come once the briefing is dismissed";
}

// A stored index past the last level (a hand-edited store, a --set) flies the last one, with its own
// briefing and no overflow, written back corrected and said in the log.
TEST_F(HeliMission, SelectionPastTheLevels_FliesTheLastLevelAndLogsIt) {
    // 99 is simply out of range. The largest int would also overflow if the level number were
    // worked out as index + 1 before the index is corrected.
    for (const int stored : {99, std::numeric_limits<int>::max()}) {
        // Empties the recent log, so the message found below comes from this opening and not from
        // the round before.
        log::TakeRecent();
        ASSERT_NO_FATAL_FAILURE(Open(stored));
        world->Step(2);
        // There is one spawn group for each level, so the last valid index is the size less one.
        // The cast comes first to keep the subtraction signed.
        const int last = static_cast<int>(Mission().spawns.size()) - 1;
        EXPECT_THAT(log::TakeRecent(), testing::HasSubstr("\"HeliLevelSelected\" holds " + std::to_string(stored) +
                                                          ", outside 0 to " + std::to_string(last)));
        EXPECT_EQ(world->Store().GetInt(progress_key::kHeliLevelSelected), last);
        EXPECT_EQ(Mission().currentLevelIndex, last);
        EXPECT_EQ(Level().currentLevel, last);
        // Indexes count from 0 and the shown number from 1, so the text is the corrected index
        // plus one.
        EXPECT_EQ(Mission().lvlNumTxt->text, std::to_string(last + 1));
        EXPECT_EQ(world->Named("Targets Left").GetComponent<Text>()->text, "14 / 14");
        EXPECT_FALSE(Level().CanvasObjectiveText->text.empty()) << "the last level's briefing, not an empty one";
    }
}

TEST_F(HeliMission, WonByTheBot_PaysItsCoinsOpensTheNextLevelAndLogsTheWin) {
    ASSERT_NO_FATAL_FAILURE(Open(0, true));
    ASSERT_NO_FATAL_FAILURE(DismissBriefing());
    world->AddBot("heli");
    GameManagerHeli& mission = Mission();
    ASSERT_TRUE(world->StepUntil([&] { return HuntWorld::Shown(mission.WinPanel); }, 85)) << "the bot did not win";
    EXPECT_EQ(Level().RemainingEnemies, 0);
    // The level has three soldiers, and each kill must be counted once, as a body shot or as a
    // head shot.
    EXPECT_EQ(mission.bodyShotsC + mission.headShotsC, 3);
    // The key is written out here, so a change in how the game builds it would show. The value is
    // an index: 1 stands for the second level.
    EXPECT_EQ(world->Store().GetInt("Mode3LevelUnlocked"), 1);
    world->Step(8);  // the win panel's count-up credits the coins
    EXPECT_GT(mission.coins, 0);
    // Two body shots and one head shot, for example, pay 5 * 2 + 10 * 1 = 20 coins. The store
    // began without coins, so its total must be the same number.
    EXPECT_EQ(mission.coins, 5 * mission.bodyShotsC + 10 * mission.headShotsC);
    EXPECT_EQ(world->Store().GetInt(progress_key::kTotalCoins), mission.coins);
    const std::string events = LoggedEvents();
    EXPECT_NE(events.find("\"ModeHelicopterWinLevel_1\""), std::string::npos) << events;
    // The search leaves out the level number, so a fail event for any level would be found.
    EXPECT_EQ(events.find("ModeHelicopterFailLevel_"), std::string::npos) << events;
}

TEST_F(HeliMission, KilledByTheChasers_NoRevive_LosePanelFreezesTheGameAndLogsTheReason) {
    ASSERT_NO_FATAL_FAILURE(Open(0, true));
    ASSERT_NO_FATAL_FAILURE(DieToTheChasers());
    GameManagerHeli& mission = Mission();
    EXPECT_EQ(mission.failReason->text, "Soldier Died");
    // Nobody presses the revive button, so its countdown runs out within these six seconds and the
    // lose panel takes over.
    ASSERT_TRUE(world->StepUntil([&] { return HuntWorld::Shown(mission.LosePanel); }, 6));
    EXPECT_EQ(world->GetEngine().time.timeScale, 0);
    EXPECT_FALSE(HuntWorld::Shown(mission.failRevivePanel));
    // The event name joins the one-based level number and the stored reason with nothing between
    // them, so level index 0 gives "1Soldier Died".
    EXPECT_NE(LoggedEvents().find("\"ModeHelicopterFailLevel_1Soldier Died\""), std::string::npos) << LoggedEvents();
}

TEST_F(HeliMission, KilledByTheChasers_Revived_FullHealthThirtySecondsMoreAndTheRotorOn) {
    ASSERT_NO_FATAL_FAILURE(Open(0, true));
    ASSERT_NO_FATAL_FAILURE(DieToTheChasers());
    GameManagerHeli& mission = Mission();
    // A copy taken before the click, since the revive changes the field. With 40 seconds left, the
    // clock should then read about 70, and the half second of tolerance covers the frames stepped
    // afterwards.
    const float timeLeft = mission.totalTime;
    ASSERT_NO_FATAL_FAILURE(Click("Revive Button"));
    std::string whyNot;
    ASSERT_TRUE(world->WatchNextAd(5, &whyNot)) << whyNot;
    world->Step(0.1);
    EXPECT_TRUE(mission.startTimer);
    EXPECT_NEAR(mission.totalTime, timeLeft + 30, 0.5f);
    EXPECT_EQ(Health().totalHealth, 100);
    EXPECT_FALSE(Health().isDead);
    // An enabled source may still be silent, so the test asks for both.
    EXPECT_TRUE(mission.BG1->IsEnabled() && mission.BG1->IsPlaying());
    world->Step(6);  // longer than the countdown would have run
    EXPECT_FALSE(HuntWorld::Shown(mission.LosePanel));
    EXPECT_NE(LoggedEvents().find("\"RewardedFailReviveMode3\""), std::string::npos);
}

// The win sequence starts at the removal that finds no soldier left: its event 1.5 s of game time in, the
// panel 0.2 s later, the helicopter silent.
TEST_F(HeliMission, LastRemoval_LogsTheWinAfterOneAndAHalfSecondsAndShowsThePanelAfterOnePointSeven) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    ASSERT_NO_FATAL_FAILURE(DismissBriefing());
    world->AddBot("heli");
    GameManagerHeli& mission = Mission();
    // Held by reference, so each later read of `time.time` gives the current game time. A copy
    // would stay at the moment it was taken.
    const Time& time = world->GetEngine().time;
    // The stopped mission clock marks the start of the win sequence. Both delays below are
    // measured from the frame in which this becomes true, so they can be off by a frame or so.
    ASSERT_TRUE(world->StepUntil([&] { return Level().RemainingEnemies == 0 && !mission.startTimer; }, 85));
    const double removal = time.time;
    // Clears the log at the removal, so the win event found below must have been written during
    // the 1.5 seconds after it.
    log::TakeRecent();
    ASSERT_TRUE(world->StepUntil([&] { return mission.HasWon; }, 3));
    EXPECT_NEAR(time.time - removal, 1.5, 0.05);
    EXPECT_NE(log::TakeRecent().find("Analytics event: ModeHelicopterWinLevel_1\n"), std::string::npos);
    EXPECT_FALSE(HuntWorld::Shown(mission.spawns[0])) << "the spawn group is put away";
    // The wait goes on from the event, but the check below counts from the removal: 1.5 s and then
    // 0.2 s make 1.7 s.
    ASSERT_TRUE(world->StepUntil([&] { return HuntWorld::Shown(mission.WinPanel); }, 1));
    EXPECT_NEAR(time.time - removal, 1.7, 0.05);
    EXPECT_FALSE(mission.BG1->IsEnabled());
    EXPECT_FALSE(mission.BG2->IsEnabled());
}

// Pausing and resuming each ask for an interstitial; the ways out ask for none and restore game speed 1.
TEST_F(HeliMission, LeavingTheMission_ShowsNoAdAndFillsTheBarAtFullSpeed) {
    struct Way {
        const char* button;
        const char* scene;
    };
    for (const Way way : {Way{"Pause Restart Button", "GamePlay Heli"}, Way{"Pause Home Button", "MainMenu"}}) {
        SCOPED_TRACE(way.button);
        ASSERT_NO_FATAL_FAILURE(Open(0, true));
        world->Step(1);  // the interstitial loads after the app-open ad
        GameManagerHeli& mission = Mission();
        mission.PauseGame();
        std::string whyNot;
        ASSERT_TRUE(world->WatchNextAd(5, &whyNot)) << "pause: " << whyNot;
        // Game time stands still here, yet StepUntil goes on working, because it counts frames and
        // not game time.
        ASSERT_EQ(world->GetEngine().time.timeScale, 0);
        ASSERT_NO_FATAL_FAILURE(Click(way.button));
        EXPECT_EQ(world->GetEngine().time.timeScale, 1);
        EXPECT_TRUE(HuntWorld::Shown(mission.LoadingPanel));
        // Expected to run its whole 4.5 seconds without success. That ends shortly before the
        // five-second bar is full, so the old mission is still open while the test looks for an
        // ad.
        EXPECT_FALSE(world->StepUntil([&] { return world->Ads().IsShowingFullScreen(); }, 4.5))
            << "an ad on the way out";
        // One more second takes the total to 5.5, past the bar's five. Only the address of the old
        // mission is compared. The scene's name could not show a restart, since it is the same
        // before and after.
        EXPECT_TRUE(world->StepUntil([&] { return GameManagerHeli::Instance.Get() != &mission; }, 1))
            << "the bar filled in 5 s of game time";
        EXPECT_EQ(world->SceneName(), way.scene);
    }
}

// Even levels keep the gunner at the hovering helicopter's door; odd ones fly it with its hull hidden.
TEST_F(HeliMission, BriefingDismissed_DressesTheLevelByParityAndGroup) {
    struct Case {
        int level;
        // The index of the gunner's set-up in `mission.soldiers`: 0 at the door, 1 flying. It
        // equals the level index modulo 2.
        int setUp;
        const char* sky;
        bool snow;
    };
    // Index 2 is even and gives set-up 0, and 11 is odd and gives 1, yet both have snow. The sky
    // therefore does not follow from the parity and is listed for each case.
    for (const Case c : {Case{2, 0, "snow", true}, Case{3, 1, "day", false}, Case{4, 0, "dusk", false},
                         Case{11, 1, "snow", true}}) {
        SCOPED_TRACE("level index " + std::to_string(c.level));
        ASSERT_NO_FATAL_FAILURE(Open(c.level));
        ASSERT_NO_FATAL_FAILURE(DismissBriefing());
        GameManagerHeli& mission = Mission();
        EXPECT_TRUE(HuntWorld::Shown(mission.soldiers[c.setUp]));
        EXPECT_FALSE(HuntWorld::Shown(mission.soldiers[1 - c.setUp]));
        EXPECT_TRUE(HuntWorld::Shown(mission.spawns[c.level]));
        EXPECT_EQ(RenderSettings::Find(world->GetEngine())->skyLook, c.sky);
        EXPECT_EQ(HuntWorld::Shown(mission.snowParticle), c.snow);
        GameObject& helicopter = *mission.helicopterObject.Get();
        // One flag decides three checks: when flying, the animator runs and both the hull and the
        // cabin are hidden; at the door it is the other way round.
        const bool flying = c.setUp == 1;
        EXPECT_EQ(helicopter.GetComponent<Animator>()->IsEnabled(), flying);
        EXPECT_EQ(helicopter.GetComponent<ModelPart>()->IsEnabled(), !flying) << "the hull";
        EXPECT_EQ(mission.helicopterInside->GetComponent<ModelPart>()->IsEnabled(), !flying) << "the cabin";
    }
}

// The door gun fires by itself only while its aim rests on a soldier: not at the sky, not at the ground.
TEST_F(HeliMission, DoorGun_FiresOnlyWhileTheAimRestsOnASoldier) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    ASSERT_NO_FATAL_FAILURE(DismissBriefing());
    world->Step(6);  // the first soldiers run on the field
    Weapon& gun = DoorGun();
    // The baseline for both halves of the test. A count that has dropped below it is the sign of a
    // shot.
    const int full = gun.magazineCount;
    PlayerLook& look = *world->GetEngine().FindWithTag("gun")->GetComponentInParent<PlayerLook>();
    // The target lies 100 units ahead at the gun's own height, which keeps the aim level whatever
    // height the helicopter is at.
    look.LookToward(gun.GetTransform().Position() + Vec3(0, 0, -100));  // the horizon, over their heads
    world->Step(1);
    look.LookToward(Vec3(30, 0, -20));  // bare ground
    world->Step(1);
    EXPECT_EQ(gun.magazineCount, full) << "no shot off a soldier";

    GameObject* soldier = world->GetEngine().FindWithTag("Flesh");
    ASSERT_NE(soldier, nullptr);
    // Makes sure that the tagged object can take damage from the helicopter, so a failure below is
    // about the gun and not about a wrong target.
    ASSERT_NE(soldier->GetComponent<IDamageableHelicopter>(), nullptr);
    const bool hit = world->StepUntil([&] {
        // Aims again after each frame because the soldier keeps moving. The point is one unit
        // above its origin, so that the aim meets the body and not the ground at its feet.
        look.LookToward(soldier->GetTransform().Position() + Vec3(0, 1, 0));
        return gun.magazineCount < full;
    }, 1);
    EXPECT_TRUE(hit) << "the gun never fired with the aim on a soldier";
}

}  // namespace
}  // namespace tusk::test
