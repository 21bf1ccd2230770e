// The hunting mission played on the real content by the hunting bot: wins, the clock, a doe, an empty gun.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/store/progress_store.h"
#include "game/combat/hunting_bot.h"
#include "game/combat/level.h"
#include "game/mission/game_manager.h"
#include "game/mission/gun_unlock.h"
#include "game/progress/progress_keys.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"
#include "tests/scenarios/hunt_world.h"

namespace tusk::test {
namespace {

constexpr int kFirstLevel = 0;  // two red deer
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
    // Both deer die by the bot's chosen kind of hit.
    const int chosenKills = GetParam().headShots ? mission.headShotsC : mission.bodyShotsC;
    const int otherKills = GetParam().headShots ? mission.bodyShotsC : mission.headShotsC;
    EXPECT_EQ(chosenKills, 2);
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

// The second deer shot after the first body is gone is the last target: the bullet camera flies to it in
// slow motion and its hit counts once more on top of the death.
TEST_F(HuntingMission, LastTargetShot_BulletCameraKillsItInSlowMotion) {
    StartClock();
    HuntingBot& bot = world.AddBot("hunt");
    GameManager& mission = world.Mission();
    ASSERT_TRUE(world.StepUntil([&] { return mission.bodyShotsC == 1; }, 30));
    bot.SetEnabled(false);
    ASSERT_TRUE(world.StepUntil([] { return Level::instance->RemainingEnemies == 1; }, 5));
    bot.SetEnabled(true);
    ASSERT_TRUE(world.StepUntil([&] { return world.GetEngine().time.timeScale < 1; }, 30));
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

}  // namespace
}  // namespace tusk::test
