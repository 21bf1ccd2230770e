// Jeep soldiers and their level, on a small scene built in code with the real jeep controller: damage by
// hit kind with the health bar, the release queue, the counted tally and the single win.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/store/progress_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/combat/idamageable_jeep.h"
#include "game/combat/shot_resolver.h"
#include "game/mission/game_manager_runner.h"
#include "game/mission/level_jeep.h"
#include "game/progress/progress_keys.h"
#include "kit/weapons/weapon.h"

namespace tusk::test {
namespace {

class JeepTargets : public ::testing::Test {
protected:
    JeepTargets() : store(engine.AddSystem(ProgressStore::InMemory())) { log::SetEchoToStderr(false); }

    // A jeep level of `soldiers` soldiers (each with a health bar), those in `hidden` inactive in the scene.
    void Open(int soldiers, const std::vector<int>& hidden = {}) {
        engine.RegisterScene("Ride", 1, [this, soldiers, hidden](Scene& scene) -> Result<void> {
            GameObject& mission = *scene.CreateObject("Mission");
            runner = mission.AddComponent<GameManagerRunner>();
            runner->EnemiesLeftTxt = scene.CreateObject("Targets Left")->AddComponent<Text>();
            GameObject& levelObject = *scene.CreateObject("Level", nullptr);
            levelObject.SetActive(false);
            level = levelObject.AddComponent<LevelJeep>();
            runner->levels.emplace_back(&levelObject);
            for (int k = 0; k < soldiers; ++k) {
                GameObject& soldier = *scene.CreateObject("Soldier " + std::to_string(k), &levelObject);
                soldier.tag = "Flesh";
                soldier.AddComponent<BoxCollider>();
                soldier.AddComponent<Slider>();
                soldier.AddComponent<IdamageableJeep>()->slider = soldier.GetComponent<Slider>();
                for (int h : hidden) soldier.SetActive(soldier.ActiveSelf() && h != k);
                level->Enemies.emplace_back(&soldier);
                GameObject& head = *scene.CreateObject("Head", &soldier);
                head.tag = "HeadShot";
                head.AddComponent<BoxCollider>();
            }
            // A gun with the game's shot code and no bullet camera: a last-target shot is a miss.
            GameObject& gunObject = *scene.CreateObject("Gun");
            gun = gunObject.AddComponent<Weapon>();
            gunObject.AddComponent<ShotResolver>();
            return {};
        });
        const Result<void> opened = engine.OpenScene("Ride");
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        Seconds(0.1);
    }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            ++ticks;
            clock.Advance(ticks / 60.0 - clock.NowSeconds());
            engine.Frame();
        }
    }
    IdamageableJeep& Soldier(int k) { return *level->Enemies[k]->GetComponent<IdamageableJeep>(); }
    bool Out(int k) { return level->Enemies[k]->ActiveSelf(); }
    // A layer-0 hit on soldier `k`'s body or head shape, as the kit's firing step hands it over.
    void Hit(int k, bool head) {
        GameObject& soldier = *level->Enemies[k].Get();
        RaycastHit hit;
        hit.object = head ? soldier.FindChild("Head") : &soldier;
        hit.point = hit.object->GetTransform().Position();
        hit.collider = hit.object->GetComponent<BoxCollider>();
        gun->HitObject(hit, {0, 0, -1}, false);
    }

    ManualClock clock;
    Engine engine{clock};
    ProgressStore& store;
    GameManagerRunner* runner = nullptr;
    LevelJeep* level = nullptr;
    Weapon* gun = nullptr;

private:
    int ticks = 0;
};

// Shots through the game's shot code: 200 on the body, 1000 on the head while more than one soldier is
// left; on the last one the shot goes to the bullet camera, unless that soldier takes more than one hit.
TEST_F(JeepTargets, Shots_BodyAndHeadAmounts_AndTheLastSoldierRule) {
    const struct {
        int soldiers;
        float health;  // of the soldier shot
        bool head;
        float healthAfter;
        int bodyShots;
        int headShots;
    } cases[] = {{2, 100, false, 0, 1, 0}, {2, 100, true, 0, 0, 1}, {1, 300, false, 100, 0, 0},
                 {1, 300, true, 0, 0, 1},  {1, 200, false, 200, 0, 0}, {1, 100, true, 100, 0, 0}};
    for (const auto& c : cases) {
        Open(c.soldiers);
        Soldier(0).TotalHealth = c.health;
        Hit(0, c.head);
        EXPECT_EQ(Soldier(0).TotalHealth, c.healthAfter) << c.soldiers << " soldiers, health " << c.health;
        EXPECT_EQ(runner->bodyShotsC, c.bodyShots) << c.soldiers << " soldiers, health " << c.health;
        EXPECT_EQ(runner->headShotsC, c.headShots) << c.soldiers << " soldiers, health " << c.health;
    }
}

TEST_F(JeepTargets, Damage_ClampsHealthAndCountsOnlyTheJeepAmounts) {
    const struct {
        std::vector<float> hits;
        float health;
        bool dead;
        int bodyShots;
        int headShots;
    } cases[] = {{{200}, 0, true, 1, 0},  {{1000}, 0, true, 0, 1}, {{201}, 0, true, 0, 0},
                 {{150}, 0, true, 0, 0},  {{50}, 50, false, 0, 0}, {{50, 200}, 0, true, 1, 0},
                 {{1000, 1000}, 0, true, 0, 1}};
    for (const auto& c : cases) {
        Open(2);
        IdamageableJeep& soldier = Soldier(0);
        ASSERT_EQ(soldier.slider->maxValue, 100);
        for (float hit : c.hits) soldier.ApplyDamage(hit);
        EXPECT_EQ(soldier.TotalHealth, c.health) << c.hits.back();
        EXPECT_EQ(soldier.slider->value, c.health) << c.hits.back();
        EXPECT_EQ(soldier.IsDead, c.dead) << c.hits.back();
        EXPECT_EQ(runner->bodyShotsC, c.bodyShots) << c.hits.back();
        EXPECT_EQ(runner->headShotsC, c.headShots) << c.hits.back();
        EXPECT_EQ(level->RemainingEnemies, c.dead ? 1 : 2) << c.hits.back();
    }
}

// Eight soldiers: the first five out, the rest queued; a death lets the next out at once and the count falls.
TEST_F(JeepTargets, EightSoldiers_FiveOutAndOneReleasedPerDeath) {
    Open(8);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Out(k), k < 5) << k;
    EXPECT_EQ(level->InactiveEnemiesQueue.size(), 3u);
    EXPECT_EQ(runner->EnemiesLeftTxt->text, "8 / 8");
    Soldier(2).ApplyDamage(200);
    EXPECT_TRUE(Out(5));
    EXPECT_FALSE(Out(6));
    EXPECT_EQ(runner->EnemiesLeftTxt->text, "7 / 8");
    Seconds(3.1);
    EXPECT_FALSE(Out(2)) << "the body is removed 3 s of game time after the death";
    EXPECT_EQ(runner->EnemiesLeftTxt->text, "7 / 8");
}

TEST_F(JeepTargets, FourSoldiers_KeepTheirOwnActiveStates) {
    Open(4, {1});
    EXPECT_TRUE(Out(0));
    EXPECT_FALSE(Out(1));
    EXPECT_TRUE(Out(2));
    EXPECT_TRUE(Out(3));
    EXPECT_TRUE(level->InactiveEnemiesQueue.empty());
    EXPECT_EQ(runner->TotalEnemies, 4);
}

// The last two die a second apart: both removals find none left, the win and its unlock come once, the
// win animation 1.5 s of game time after the first of them.
TEST_F(JeepTargets, LastTwoDieTogether_TheMissionIsWonOnce) {
    Open(2);
    Soldier(0).ApplyDamage(200);
    Seconds(1);
    Soldier(1).ApplyDamage(1000);
    Seconds(2.05);  // the first body is removed and finds none left
    EXPECT_FALSE(runner->HasWon);
    Seconds(1.5);
    EXPECT_TRUE(runner->HasWon);
    Seconds(6);
    EXPECT_EQ(store.GetInt(ModeLevelUnlockedKey(game_mode::kJeep)), 1);
    EXPECT_EQ(runner->coins, 15);
}

TEST_F(JeepTargets, NoSoldiers_WonAtStartAndTheClockNeverRuns) {
    Open(0);
    Seconds(1.5);
    EXPECT_TRUE(runner->HasWon);
    runner->onObjectiveDisable();
    Seconds(6);
    EXPECT_FALSE(runner->startTimer);
}

}  // namespace
}  // namespace tusk::test
