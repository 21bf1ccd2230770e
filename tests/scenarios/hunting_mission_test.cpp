// The hunting mission played on the real content by the hunting bot: the intro, the player's controls, wins,
// the clock, a doe, an empty gun, reshaped ground, and the bot run from a script.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/anim/timeline_player.h"
#include "engine/audio/audio_source.h"
#include "engine/terrain/height_field.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/camera.h"
#include "engine/store/progress_store.h"
#include "game/combat/hunting_bot.h"
#include "game/mission/level.h"
#include "game/mission/game_manager.h"
#include "game/mission/gun_unlock.h"
#include "game/progress/progress_keys.h"
#include "kit/controls/touch_overlay.h"
#include "kit/markers/target_markers.h"
#include "kit/player/player_look.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"
#include "tests/scenarios/hunt_world.h"

namespace tusk::test {
namespace {

constexpr int kFirstLevel = 0;  // two red deer, after the intro timeline
constexpr int kWolfLevel = 1;   // two wolves on the snow ground
constexpr int kDoeLevel = 6;    // three boars and a protected doe

// The briefing, the intro cut-scene, then the clock: a headless player reaches the hunt.
class HuntingMission : public ::testing::Test {
protected:
    explicit HuntingMission(int levelIndex = kFirstLevel) : world(levelIndex) {}

    void StartClock() {
        std::string whyNot;
        ASSERT_TRUE(world.StartClock(&whyNot)) << whyNot;
    }
    std::string FailReason() const { return world.Store().GetString(progress_key::kFailReason); }
    WeaponManager& Guns() {
        GameObject* holder = world.GetEngine().FindWithTag("gun");
        EXPECT_NE(holder, nullptr);
        return *holder->GetComponent<WeaponManager>();
    }
    Weapon& Gun() { return *Guns().CurrentWeapon(); }

    HuntWorld world;
};

// The briefing's card lies across the middle of the screen: there the mouse is the player's pointer, and
// it turns the view only once the hunt is on.
TEST_F(HuntingMission, Mouse_TurnsTheViewOnlyOnceTheBriefingHasGone) {
    world.Step(12);  // after the intro timeline
    ASSERT_TRUE(HuntWorld::Shown(world.Mission().ObjectivePanel));
    PlayerLook* look = nullptr;
    world.GetEngine().ForEachObject([&look](GameObject& object) {
        if (!look) look = object.GetComponent<PlayerLook>();
    });
    ASSERT_NE(look, nullptr);
    const float yaw = look->Angles().Yaw();
    world.MoveMouse({120, 0});
    world.Step(0.1);
    EXPECT_FLOAT_EQ(look->Angles().Yaw(), yaw);
    StartClock();
    const float playingYaw = look->Angles().Yaw();
    world.MoveMouse({120, 0});
    world.Step(0.1);
    EXPECT_LT(look->Angles().Yaw(), playingYaw - 1);
}

// The mouse moved about behind the briefing and during the cut-scene that follows it: the hunt still
// starts with the view as the scene set it, level, not pitched at the ground.
TEST_F(HuntingMission, MouseBehindThePanelsAndTheCutScene_LeavesTheStartViewLevel) {
    world.Step(12);
    PlayerLook* look = nullptr;
    world.GetEngine().ForEachObject([&look](GameObject& object) {
        if (!look) look = object.GetComponent<PlayerLook>();
    });
    ASSERT_NE(look, nullptr);
    const LookAngles start = look->Angles();
    world.MoveMouse({-90, 400});
    world.Step(0.1);
    std::string whyNot;
    ASSERT_TRUE(world.ClickBriefingOk(&whyNot)) << whyNot;
    for (int i = 0; i < 10; ++i) {
        world.MoveMouse({150, 300});
        world.Step(0.5);
    }
    ASSERT_TRUE(world.StepUntil([&] { return world.Mission().startTimer; }, 10));
    EXPECT_FLOAT_EQ(look->Angles().Pitch(), start.Pitch());
    EXPECT_FLOAT_EQ(look->Angles().Yaw(), start.Yaw());
    world.MoveMouse({0, 300});
    world.Step(0.1);
    EXPECT_LT(look->Angles().Pitch(), start.Pitch() - 1);  // once the hunt is on, the mouse looks down
}

TEST_F(HuntingMission, BriefingOk_ClockStartsAfterTheIntroCutScene) {
    GameManager& mission = world.Mission();
    world.Step(12);  // the objective is typed out well before this; the briefing waits for its button
    EXPECT_TRUE(HuntWorld::Shown(mission.ObjectivePanel));
    EXPECT_FALSE(mission.startTimer);
    std::string whyNot;
    ASSERT_TRUE(world.ClickBriefingOk(&whyNot)) << whyNot;
    EXPECT_FALSE(mission.startTimer);
    EXPECT_FALSE(HuntWorld::Shown(mission.ObjectivePanel));
    const double clicked = world.RealSeconds();
    ASSERT_TRUE(world.StepUntil([&] { return mission.startTimer; }, 10));
    EXPECT_NEAR(world.RealSeconds() - clicked, 7, 2 * HuntWorld::kFrameSeconds);
    EXPECT_FLOAT_EQ(mission.totalTime, Level::instance->LevelTime);
}

// Level index 0: the intro camera sweeps the ground while the HUD, the briefing and the clock wait; the
// briefing comes when the timeline stops, and the clock only after the briefing and the cut-scene.
TEST_F(HuntingMission, FirstLevel_IntroFlyOverPlaysBeforeTheBriefingAndTheClock) {
    GameManager& mission = world.Mission();
    TimelinePlayer* intro = mission.promoTimeline.Get();
    ASSERT_NE(intro, nullptr);
    double stoppedAt = -1;
    intro->stopped.AddListener([&](TimelinePlayer&) { stoppedAt = world.RealSeconds(); });
    world.Step(0.5);
    ASSERT_TRUE(intro->IsPlaying());
    const Camera* view = Camera::Main(world.GetEngine());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject().Parent(), mission.promo.Get()) << "the intro's own camera draws";
    const Vec3 early = view->GetTransform().Position();
    world.Step(2);
    EXPECT_GT(glm::distance(view->GetTransform().Position(), early), 10) << "the camera flies";
    EXPECT_FALSE(HuntWorld::Shown(mission.canvasMain));
    EXPECT_FALSE(HuntWorld::Shown(mission.ObjectivePanel));
    EXPECT_FALSE(mission.BG1->IsPlaying()) << "the music waits for the briefing";
    EXPECT_FALSE(mission.startTimer);
    EXPECT_EQ(world.GetEngine().FindWithTag("gun"), nullptr) << "no player before the level is set up";

    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(mission.ObjectivePanel); }, 10));
    ASSERT_GT(stoppedAt, 0);
    EXPECT_NEAR(stoppedAt, intro->Duration(), 2 * HuntWorld::kFrameSeconds);
    EXPECT_NEAR(world.RealSeconds(), stoppedAt, 2 * HuntWorld::kFrameSeconds);
    EXPECT_FALSE(HuntWorld::Shown(mission.promo));
    EXPECT_TRUE(HuntWorld::Shown(mission.canvasMain));
    EXPECT_TRUE(mission.BG1->IsPlaying());
    EXPECT_NE(Camera::Main(world.GetEngine()), view);
    StartClock();
    EXPECT_GE(world.RealSeconds(), stoppedAt + 7);
}

// The touch overlay and the target markers come with the player's body; the mission switches them with
// its panels: markers off behind the briefing, the cut-scene, the pause and the revive and lose panels;
// the overlay hidden while the cut-scene plays and left on behind the revive and lose panels.
TEST_F(HuntingMission, PlayerControls_FollowTheMissionsPanels) {
    GameManager& mission = world.Mission();
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(mission.ObjectivePanel); }, 10));
    world.Step(0.1);
    const GameObject* player = world.GetEngine().FindWithTag("gun")->Root();
    ASSERT_NE(mission.touchControls.Get(), nullptr);
    ASSERT_NE(mission.targetMarkers.Get(), nullptr);
    EXPECT_NE(mission.touchControls->GetComponent<TouchOverlay>(), nullptr);
    EXPECT_EQ(mission.touchControls->Root(), player);
    EXPECT_EQ(mission.targetMarkers->GetGameObject().Root(), player);

    const auto expect = [&](const char* state, bool markers, bool touch) {
        EXPECT_EQ(mission.targetMarkers->AreMarkersOn(), markers) << state;
        EXPECT_EQ(mission.targetMarkers->Placements().empty(), !markers) << state;
        EXPECT_EQ(HuntWorld::Shown(mission.touchControls), touch) << state;
    };
    expect("briefing", false, true);
    std::string whyNot;
    ASSERT_TRUE(world.ClickBriefingOk(&whyNot)) << whyNot;
    world.Step(1);
    expect("intro cut-scene", false, false);
    ASSERT_TRUE(world.StepUntil([&] { return mission.startTimer; }, 10));
    world.Step(0.1);
    expect("hunt", true, true);
    mission.PauseGame();
    world.Step(0.1);
    expect("pause", false, true);
    mission.ResumeGame();
    world.Step(0.1);
    expect("resumed", true, true);
    Gun().magazineCount = Gun().reserveCount = 0;
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(mission.failRevivePanel); }, 2));
    world.Step(0.1);
    expect("revive countdown", false, true);
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(mission.LosePanel); }, 6));
    world.Step(0.1);
    expect("lose panel", false, true);
}

struct WinCase {
    const char* name;
    bool headShots;

    friend void PrintTo(const WinCase& aim, std::ostream* out) { *out << aim.name; }
};

class HuntingMissionWin : public HuntingMission, public ::testing::WithParamInterface<WinCase> {};

TEST_P(HuntingMissionWin, BotClearsLevelOne_WinPanelAndCoinsCreditedOnce) {
    StartClock();
    HuntingBot& bot = world.AddBot("hunt", GetParam().headShots);
    GameManager& mission = world.Mission();
    ASSERT_TRUE(world.StepUntil([&] { return mission.HasWon; }, 90))
        << "left " << Level::instance->RemainingEnemies << " after " << bot.ShotsFired() << " shots";
    // A first win fills the gun-unlock bar a step; its continue button leads on to the win panel.
    const auto continueButton = [] {
        return GunUnlock::instance ? GunUnlock::instance->continueButton : Ref<GameObject>();
    };
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(continueButton()); }, 10));
    std::string whyNot;
    ASSERT_TRUE(world.Click(*continueButton().Get(), &whyNot)) << whyNot;
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(mission.WinPanel); }, 5));
    EXPECT_TRUE(FailReason().empty()) << FailReason();
    EXPECT_GE(bot.ShotsFired(), 2);
    // Both deer die by the bot's chosen kind of hit: the first by the shot, the last by the bullet camera,
    // whose kill counts twice (the death and the bullet).
    const int chosenKills = GetParam().headShots ? mission.headShotsC : mission.bodyShotsC;
    const int otherKills = GetParam().headShots ? mission.bodyShotsC : mission.headShotsC;
    EXPECT_EQ(chosenKills, 3);
    EXPECT_EQ(otherKills, 0);

    world.Step(8);  // the panel's rows, the count-up and the balance, in real time
    const int expected = 5 * mission.bodyShotsC + 10 * mission.headShotsC;
    EXPECT_EQ(mission.coins, expected);
    EXPECT_EQ(world.Store().GetInt(progress_key::kTotalCoins), expected);
    world.Step(5);
    EXPECT_EQ(world.Store().GetInt(progress_key::kTotalCoins), expected) << "credited more than once";
}

INSTANTIATE_TEST_SUITE_P(Aim, HuntingMissionWin,
                         ::testing::Values(WinCase{"Body", false}, WinCase{"Head", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bot leaves the second deer until the first body is gone, so it is shot as the last target: the
// bullet camera flies to it in slow motion and its hit counts once more on top of the death.
TEST_F(HuntingMission, LastTargetShot_BulletCameraKillsItInSlowMotion) {
    StartClock();
    HuntingBot& bot = world.AddBot("hunt");
    GameManager& mission = world.Mission();
    ASSERT_TRUE(world.StepUntil([&] { return world.GetEngine().time.timeScale < 1; }, 40));
    EXPECT_EQ(Level::instance->RemainingEnemies, 1);
    EXPECT_EQ(bot.ShotsFired(), 2);
    EXPECT_EQ(mission.bodyShotsC, 1) << "the bullet camera deals the last hit, not the shot";
    ASSERT_TRUE(world.StepUntil([&] { return mission.HasWon; }, 10));
    EXPECT_EQ(bot.ShotsFired(), 2);
    EXPECT_EQ(mission.bodyShotsC, 3);
    EXPECT_FLOAT_EQ(world.GetEngine().time.timeScale, 1);
}

TEST_F(HuntingMission, ClockRunsOut_TimeRanOutAndLosePanelAfterRevive) {
    StartClock();
    GameManager& mission = world.Mission();
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(mission.failRevivePanel); }, 110));
    EXPECT_EQ(FailReason(), fail_reason::kTimeRanOut);
    EXPECT_FALSE(mission.startTimer);
    const double reviveStarted = world.RealSeconds();
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(mission.LosePanel); }, 10));
    EXPECT_NEAR(world.RealSeconds() - reviveStarted, 5.4, HuntWorld::kFrameSeconds);
    EXPECT_FALSE(HuntWorld::Shown(mission.failRevivePanel));
    EXPECT_FALSE(HuntWorld::Shown(mission.WinPanel));
}

TEST_F(HuntingMission, ShotsIntoTheSky_KillNothingAndSpendRounds) {
    StartClock();
    EXPECT_EQ(Guns().CurrentWeaponIndex(), 1) << "the selected gun";
    const int rounds = Gun().magazineCount;
    HuntingBot& bot = world.AddBot("miss");
    world.Step(3);
    EXPECT_GE(bot.ShotsFired(), 2);
    EXPECT_LT(Gun().magazineCount, rounds);
    EXPECT_EQ(Level::instance->RemainingEnemies, 2);
    EXPECT_EQ(world.Mission().bodyShotsC + world.Mission().headShotsC, 0);
    EXPECT_TRUE(world.Mission().startTimer);
}

TEST_F(HuntingMission, GunFiredEmpty_NoAmmoLeftFailsTheHunt) {
    StartClock();
    HuntingBot& bot = world.AddBot("empty");
    const int rounds = Gun().magazineCount + Gun().reserveCount;
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(world.Mission().failRevivePanel); }, 80));
    EXPECT_EQ(FailReason(), fail_reason::kNoAmmoLeft);
    EXPECT_EQ(bot.ShotsFired(), rounds);
    EXPECT_EQ(Level::instance->RemainingEnemies, 2);
}

class HuntingMissionDoe : public HuntingMission {
protected:
    HuntingMissionDoe() : HuntingMission(kDoeLevel) {}
};

TEST_F(HuntingMissionDoe, ProtectedAnimalShot_ShootWrongAnimalFails) {
    StartClock();
    HuntingBot& bot = world.AddBot("wrong");
    GameManager& mission = world.Mission();
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(mission.failRevivePanel); }, 10))
        << bot.ShotsFired() << " shots";
    EXPECT_EQ(mission.bodyShotsC + mission.headShotsC, 0) << "a hunted animal stood in the line of fire";
    EXPECT_EQ(FailReason(), fail_reason::kShootWrongAnimal);
    EXPECT_EQ(bot.ShotsFired(), 1);
    EXPECT_FALSE(mission.startTimer);
    EXPECT_EQ(Level::instance->RemainingEnemies, 3);
}

// Heights in content go stale when the ground changes: reshaped before the level starts, the ground
// still carries the animals, their walk, the player and the props.
class HuntingMissionOnNewGround : public HuntingMission {
protected:
    HuntingMissionOnNewGround() : HuntingMission(kWolfLevel) {
        environment = world.Mission().Mode1ParentLevel.at(kWolfLevel).Get();
        std::vector<TerrainCollider*> grounds;
        environment->GetComponentsInChildren(grounds, true);
        ground = grounds.at(0);
        const HeightField& old = *ground->GetHeightField();
        ground->SetHeightField(std::make_shared<const HeightField>(
            HeightField::FromNoise(old.Size(), old.Resolution(), {.seed = 99, .amplitude = 16, .wavelength = 40})));
    }
    float GroundUnder(const GameObject& object) const {
        const Vec3 at = object.GetTransform().Position() - ground->GetTransform().Position();
        return ground->GetTransform().Position().y + ground->GetHeightField()->SampleHeight(at.x, at.z);
    }
    void ExpectOnTheGround(const char* when) {
        const std::vector<GameObject*> animals = world.GetEngine().FindGameObjectsWithTag("Flesh");
        ASSERT_EQ(animals.size(), 2u) << when;
        for (const GameObject* animal : animals)
            EXPECT_NEAR(animal->GetTransform().Position().y, GroundUnder(*animal), 0.05) << animal->name << " " << when;
        const GameObject& player = *world.GetEngine().FindWithTag("gun")->Root();
        EXPECT_NEAR(player.GetTransform().Position().y, GroundUnder(player), 0.05) << "player " << when;
    }

    GameObject* environment = nullptr;
    TerrainCollider* ground = nullptr;
};

TEST_F(HuntingMissionOnNewGround, AnimalsPlayerAndProps_StandOnIt) {
    world.Step(0.5);
    ExpectOnTheGround("at the briefing");
    for (const auto& prop : environment->FindChild("Props")->Children())  // set a little into the ground
        EXPECT_NEAR(prop->GetTransform().Position().y, GroundUnder(*prop) - 0.03f, 0.01) << prop->name;
    const Transform& walker = world.GetEngine().FindGameObjectsWithTag("Flesh").front()->GetTransform();
    const Vec3 before = walker.Position();
    world.Step(4);
    ExpectOnTheGround("after a walk");
    EXPECT_GT(glm::distance(walker.Position(), before), 3);
}

// The bot command of an automation script plays a whole mission: the shipped script wins level 1.
TEST_F(HuntingMission, BotScript_PlaysTheFirstLevelToTheWin) {
    std::ostringstream printed;
    std::string whyNot;
    ASSERT_TRUE(world.PlayScript(TUSK_SOURCE_DIR "/tools/bot_hunt.txt", printed, &whyNot)) << whyNot;
    EXPECT_TRUE(world.Mission().HasWon);
    EXPECT_TRUE(FailReason().empty()) << FailReason();
    EXPECT_NE(printed.str().find("Targets Left: 0 / 2\n"), std::string::npos) << printed.str();
    EXPECT_NE(printed.str().find("Win Shade is active\n"), std::string::npos) << printed.str();
    EXPECT_NE(printed.str().find("Analytics event: ModeAdventureWinLevel_1\n"), std::string::npos) << printed.str();
}

}  // namespace
}  // namespace tusk::test
