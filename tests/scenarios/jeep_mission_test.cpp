// The jeep mission played on the real content: the bot's win and its coins, the clock running out with and
// without the free revive, the release queue, the half-time advance, head shots, the ground and the last level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "engine/store/progress_store.h"
#include "engine/ui/text.h"
#include "game/cinematics/jeep_movement.h"
#include "game/combat/hunting_bot.h"
#include "game/combat/idamageable_jeep.h"
#include "game/mission/game_manager_runner.h"
#include "game/mission/gun_unlock.h"
#include "game/mission/level_jeep.h"
#include "game/progress/progress_keys.h"
#include "kit/player/player_look.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"
#include "tests/scenarios/hunt_world.h"

namespace tusk::test {
namespace {

constexpr int kFirstLevel = 0;  // three soldiers, 90 s
constexpr int kLastLevel = 9;   // fourteen soldiers, four of them armoured

class JeepMission : public ::testing::Test {
protected:
    explicit JeepMission(int levelIndex = kFirstLevel) : world(HuntWorld::Jeep(levelIndex)) {
        log::SetEchoToStderr(false);
        log::TakeRecent();
    }

    void StartClock() {
        std::string whyNot;
        ASSERT_TRUE(world.StartClock(&whyNot)) << whyNot;
    }
    GameManagerRunner& Runner() { return world.Runner(); }
    LevelJeep& Level() { return *LevelJeep::Instance; }
    std::string Text(const Ref<tusk::Text>& text) { return text ? text->text : "(none)"; }
    std::vector<IdamageableJeep*> Soldiers() {
        std::vector<IdamageableJeep*> soldiers;
        for (const Ref<GameObject>& soldier : Level().Enemies) soldiers.push_back(soldier->GetComponent<IdamageableJeep>());
        return soldiers;
    }
    int SoldiersOut() {
        int out = 0;
        for (const Ref<GameObject>& soldier : Level().Enemies) out += soldier->ActiveInHierarchy() ? 1 : 0;
        return out;
    }
    // Frames until the developer log has shown `line`; the game seconds that took, or -1.
    double GameSecondsUntilLogged(const std::string& line, double maxSeconds) {
        std::string seen;
        const double from = GameSeconds();
        if (!world.StepUntil([&] { return (seen += log::TakeRecent()).find(line + "\n") != std::string::npos; }, maxSeconds))
            return -1;
        return GameSeconds() - from;
    }
    double GameSeconds() { return world.GetEngine().time.time; }

    HuntWorld world;
};

// The whole ride: the bot clears the level, the gun-unlock bar leads to the win panel, whose count-up
// credits 5 per body shot and 10 per head shot, once.
TEST_F(JeepMission, BotWinsTheFirstLevel_CoinsCreditedOnceAndTheNextLevelOpened) {
    StartClock();
    HuntingBot& bot = world.AddBot("hunt");
    GameManagerRunner& runner = Runner();
    ASSERT_TRUE(world.StepUntil([&] { return Level().RemainingEnemies == 0; }, 90)) << bot.ShotsFired() << " shots";
    // The first body removed after the last death (3 s of game time after its own) finds none left; the
    // win shows 1.5 s of game time later.
    const int lying = SoldiersOut();
    ASSERT_TRUE(world.StepUntil([&] { return SoldiersOut() < lying; }, 10));
    log::TakeRecent();
    EXPECT_NEAR(GameSecondsUntilLogged("Analytics event: ModeJeepWinLevel_1", 5), 1.5, 2 * HuntWorld::kFrameSeconds);
    EXPECT_TRUE(runner.HasWon);
    EXPECT_FALSE(runner.startTimer);
    const auto continueButton = [] { return GunUnlock::instance ? GunUnlock::instance->continueButton : Ref<GameObject>(); };
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(continueButton()); }, 10));
    std::string whyNot;
    ASSERT_TRUE(world.Click(*continueButton().Get(), &whyNot)) << whyNot;
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(runner.WinPanel); }, 5));
    EXPECT_EQ(world.Store().GetInt(ModeLevelUnlockedKey(game_mode::kJeep)), 1);
    // Two soldiers by the bot's body shots, the last by the bullet camera, whose kill counts twice.
    EXPECT_EQ(runner.bodyShotsC, 4);
    EXPECT_EQ(runner.headShotsC, 0);
    world.Step(8);  // the win panel's rows count up in real time
    const int expected = 5 * runner.bodyShotsC + 10 * runner.headShotsC;
    EXPECT_EQ(runner.coins, expected);
    EXPECT_EQ(world.Store().GetInt(progress_key::kTotalCoins), expected);
    EXPECT_EQ(Text(runner.wincoinsText), std::to_string(expected));
    EXPECT_EQ(Text(runner.EnemiesLeftTxt), "0 / 3");
}

// A head hit on a soldier that is not the last kills with the jeep's own amount and counts a head shot.
TEST_F(JeepMission, HeadShot_KillsWithTheJeepAmountAndCountsOnce) {
    StartClock();
    world.AddBot("hunt", true);
    ASSERT_TRUE(world.StepUntil([&] { return Level().RemainingEnemies == 2; }, 30));
    const IdamageableJeep* dead = nullptr;
    for (const IdamageableJeep* soldier : Soldiers())
        if (soldier->IsDead) dead = soldier;
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->damageGet, 1000);
    EXPECT_EQ(dead->TotalHealth, 0);
    EXPECT_EQ(Runner().headShotsC, 1);
    EXPECT_EQ(Runner().bodyShotsC, 0);
    EXPECT_EQ(Text(Runner().EnemiesLeftTxt), "2 / 3") << "the tally falls at the death, not at the removal";
}

// Every hit at the head: the first two soldiers by the jeep's head amount, the last by the bullet camera,
// whose head hit (201) the soldier does not count and the bullet counts once, without the indicator.
TEST_F(JeepMission, HeadShotsToTheEnd_TheBulletCountsTheLastOnce) {
    StartClock();
    world.AddBot("hunt", true);
    ASSERT_TRUE(world.StepUntil([&] { return Level().RemainingEnemies == 0; }, 60));
    world.Step(0.1);
    EXPECT_EQ(Runner().headShotsC, 3);
    EXPECT_EQ(Runner().bodyShotsC, 0);
    EXPECT_EQ(Soldiers().back()->damageGet, 201) << "the last soldier fell to the bullet";
}

// The clock at zero: "00:00" and "Time's up"; the free revive sets 30 s, refills the gun and plays on.
// Run out again and let the countdown end: the lose panel with the game frozen and the fail event.
TEST_F(JeepMission, TimeUp_FreeReviveSetsThirtySeconds_ThenTheLosePanelFreezesTheGame) {
    StartClock();
    GameManagerRunner& runner = Runner();
    runner.totalTime = 1;
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(runner.failRevivePanel); }, 3));
    EXPECT_EQ(Text(runner.timerText), "00:00");
    EXPECT_EQ(world.Store().GetString(progress_key::kFailReason), "Time's up");
    EXPECT_EQ(Text(runner.failReason), "Time's up");
    EXPECT_FALSE(runner.startTimer);
    EXPECT_FALSE(HuntWorld::Shown(runner.touchControls));
    world.Step(2);
    Weapon& gun = *world.GetEngine().FindWithTag("gun")->GetComponent<WeaponManager>()->WeaponAt(1);
    gun.reserveCount = 0;
    runner.CanStopFailRevive();
    EXPECT_FLOAT_EQ(runner.totalTime, 30);
    EXPECT_TRUE(runner.startTimer);
    EXPECT_EQ(gun.reserveCount, 10);
    EXPECT_TRUE(HuntWorld::Shown(runner.touchControls));
    world.Step(6);
    EXPECT_FALSE(HuntWorld::Shown(runner.LosePanel)) << "the stopped countdown never ends the mission";
    EXPECT_NEAR(runner.totalTime, 24, 0.1);

    runner.totalTime = 0.5f;
    const double failedAt = world.RealSeconds();
    EXPECT_GT(GameSecondsUntilLogged("Analytics event: ModeJeepFailLevel_1Time's up", 8), 0);
    EXPECT_NEAR(world.RealSeconds() - failedAt, 0.5 + 5.4, 0.1);
    EXPECT_TRUE(HuntWorld::Shown(runner.LosePanel));
    EXPECT_FALSE(HuntWorld::Shown(runner.failRevivePanel));
    EXPECT_EQ(world.GetEngine().time.timeScale, 0);
    const Vec3 jeep = world.Named("Jeep").GetTransform().Position();
    world.Step(1);
    EXPECT_EQ(world.Named("Jeep").GetTransform().Position(), jeep) << "the game stands still behind the panel";
}

// An empty gun fails once, though the check runs every frame; the free revive refills the reserve,
// re-arms the check, and emptying the gun again fails again.
TEST_F(JeepMission, EmptyGun_OneCountdownPerRunningClock) {
    StartClock();
    GameManagerRunner& runner = Runner();
    Weapon& gun = *world.GetEngine().FindWithTag("gun")->GetComponent<WeaponManager>()->CurrentWeapon();
    gun.magazineCount = gun.reserveCount = 0;
    world.Step(0.2);
    EXPECT_EQ(Text(runner.ammoText), "0/0");
    EXPECT_EQ(world.Store().GetString(progress_key::kFailReason), "No Ammo Left");
    std::string seen;
    world.StepUntil([&] { return (seen += log::TakeRecent()), false; }, 6);
    const auto failEvents = [&] {
        size_t count = 0;
        for (size_t at = seen.find("ModeJeepFailLevel_1No Ammo Left"); at != std::string::npos;
             at = seen.find("ModeJeepFailLevel_1No Ammo Left", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(failEvents(), 1u);
    runner.CanStopFailRevive();
    EXPECT_EQ(gun.reserveCount, 10);
    world.Step(0.2);
    EXPECT_TRUE(runner.startTimer);
    gun.magazineCount = gun.reserveCount = 0;
    world.StepUntil([&] { return (seen += log::TakeRecent()), false; }, 6);
    EXPECT_EQ(failEvents(), 2u);
}

// Once less than half of the level's time is left, the level object moves 4 m a second along its own
// forward axis; the switch stays set through a revive.
TEST_F(JeepMission, HalfTime_TheLevelAdvancesAlongItsForwardAxis) {
    StartClock();
    GameManagerRunner& runner = Runner();
    ASSERT_FLOAT_EQ(runner.timeGet, 90);
    runner.totalTime = 45.1f;
    world.Step(0.05);
    EXPECT_FALSE(Level().isTrue);
    ASSERT_TRUE(world.StepUntil([&] { return Level().isTrue; }, 0.2));
    EXPECT_LT(runner.totalTime, 45);
    EXPECT_GT(runner.totalTime, 45 - 2 * HuntWorld::kFrameSeconds);
    Transform& level = Level().GetTransform();
    const Vec3 from = level.Position();
    world.Step(1);
    EXPECT_NEAR(glm::distance(level.Position(), from), 4, 0.1);
    EXPECT_NEAR(glm::dot(level.Position() - from, level.Forward()), 4, 0.1);
    runner.totalTime = 0;
    ASSERT_TRUE(world.StepUntil([&] { return HuntWorld::Shown(runner.failRevivePanel); }, 1));
    runner.CanStopFailRevive();
    world.Step(0.5);
    EXPECT_TRUE(Level().isTrue);
}

// The jeep rolls only once the clock runs, and its trailing sweep takes away the ground it has left.
TEST_F(JeepMission, Ride_WaitsForTheClockAndClearsTheGroundBehindIt) {
    GameObject& jeep = world.Named("Jeep");
    const Vec3 parked = jeep.GetTransform().Position();
    world.Step(3);
    EXPECT_EQ(jeep.GetTransform().Position(), parked) << "the briefing keeps the jeep parked";
    StartClock();
    const auto groundPieces = [&] { return world.GetEngine().FindGameObjectsWithTag(JeepMovement::kGroundPieceTag).size(); };
    const size_t laid = groundPieces();
    // The piece the jeep starts on the end of reaches 40 m behind it; the sweep trails 68 to 72 m behind.
    world.Step(8);
    EXPECT_NEAR(glm::distance(jeep.GetTransform().Position(), parked), 24, 0.5);
    EXPECT_EQ(groundPieces(), laid) << "the piece behind is still within reach of the sweep's near edge";
    world.Step(4);
    EXPECT_EQ(groundPieces(), laid - 1);
}

class JeepLastLevel : public JeepMission {
protected:
    JeepLastLevel() : JeepMission(kLastLevel) {}
};

// Fourteen soldiers: five out at once, each death lets the next out at once and lowers the count.
TEST_F(JeepLastLevel, FiveOutAtMost_EachDeathReleasesTheNext) {
    world.Step(0.1);
    ASSERT_EQ(Level().Enemies.size(), 14u);
    EXPECT_EQ(SoldiersOut(), 5);
    EXPECT_EQ(Level().InactiveEnemiesQueue.size(), 9u);
    EXPECT_EQ(Text(Runner().EnemiesLeftTxt), "14 / 14");
    Soldiers()[0]->ApplyDamage(200);
    EXPECT_TRUE(Soldiers()[5]->GetGameObject().ActiveSelf());
    EXPECT_EQ(Text(Runner().EnemiesLeftTxt), "13 / 14");
    world.Step(3.5);  // the body is gone: four standing and the one let out
    EXPECT_EQ(SoldiersOut(), 5);
    for (int k = 1; k < 5; ++k) Soldiers()[k]->ApplyDamage(200);
    EXPECT_EQ(SoldiersOut(), 9) << "four fallen bodies lie beside the five out";
    EXPECT_EQ(Level().InactiveEnemiesQueue.size(), 4u);
}

// After the last level the menu is loaded, behind the loading bar, and the selection stays.
TEST_F(JeepLastLevel, NextOnTheLastLevel_LoadsOnlyTheMenu) {
    world.Step(0.5);
    Runner().Next();
    ASSERT_TRUE(world.StepUntil([&] { return world.SceneName() != "GamePlay Running"; }, 6));
    EXPECT_EQ(world.SceneName(), "MainMenu");
    EXPECT_NEAR(world.RealSeconds(), 5.5, 0.1);
    EXPECT_EQ(world.Store().GetInt(progress_key::kJeepLevelSelected), kLastLevel);
}

// The menu's gun goes into the ride, and the rider may turn all round.
TEST(JeepLoadout, TheSelectedGunRidesAlong_AndTheLookTurnsFreely) {
    HuntWorld world(HuntWorld::Jeep(0, 3));
    world.Step(0.1);
    EXPECT_EQ(world.GetEngine().FindWithTag("gun")->GetComponent<WeaponManager>()->CurrentWeaponIndex(), 3);
    const PlayerLook* look = nullptr;
    world.GetEngine().ForEachObject([&look](GameObject& object) {
        if (!look) look = object.GetComponent<PlayerLook>();
    });
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->minimumX, -360);
    EXPECT_EQ(look->maximumX, 360);
}

// The sky by level group and the snow on levels 2 and 5 (index 1, 4); levels from index 7 keep the scene's.
TEST(JeepDressing, SkyAndSnowByLevelGroup) {
    const struct {
        int level;
        const char* sky;
        bool snow;
    } cases[] = {{0, "jungle", false}, {4, "snow", true}, {5, "desert", false}, {6, "jungle", false}, {8, "dusk", false}};
    for (const auto& c : cases) {
        HuntWorld world(HuntWorld::Jeep(c.level));
        world.Step(0.1);
        EXPECT_EQ(RenderSettings::Find(world.GetEngine())->skyLook, c.sky) << "level index " << c.level;
        EXPECT_EQ(HuntWorld::Shown(world.Runner().snowParticles), c.snow) << "level index " << c.level;
    }
}

}  // namespace
}  // namespace tusk::test
