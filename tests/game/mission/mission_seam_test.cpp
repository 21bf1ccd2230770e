// The mission seam: real combat pieces and the level report kills, failures and censuses to a stand-in controller.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/store/progress_store.h"
#include "game/combat/ammo_monitor.h"
#include "game/combat/i_damageable.h"
#include "game/combat/shoot_to_fail.h"
#include "game/combat/shot_resolver.h"
#include "game/mission/level.h"
#include "game/mission/mission_seam.h"
#include "game/progress/progress_keys.h"
#include "kit/weapons/ammo_readout.h"
#include "kit/weapons/weapon.h"

namespace tusk::test {
namespace {

// A controller that only writes down what it is told and answers from its own settings.
class RecordingMission final : public MissionSeam {
public:
    std::vector<std::pair<KillKind, KillCounter>> kills;
    std::vector<std::string> failures;
    std::vector<int> censuses;
    int bodiesRemoved = 0;
    std::optional<int> targetsLeft = 5;

    void ReportKill(KillKind kind, KillCounter counter) override { kills.emplace_back(kind, counter); }
    void ReportFailure(const std::string& reason) override { failures.push_back(reason); }
    // As a real controller does: a removed body makes the shown level take its census again.
    void ReportBodyRemoved() override {
        ++bodiesRemoved;
        if (Level* level = Level::instance.Get()) level->UpdateEnemies();
    }
    void ReportCensus(int left) override { censuses.push_back(left); }
    void ReportPlayerSpawned(GameObject&) override {}
    bool InPlay() const override { return true; }
    std::optional<int> TargetsLeft() const override { return targetsLeft; }

protected:
    void Awake() override { BecomeCurrent(); }
};

class MissionSeamWorld : public ::testing::Test {
protected:
    MissionSeamWorld() : store(engine.AddSystem(ProgressStore::InMemory())) { log::SetEchoToStderr(false); }

    // A level with `targets` deer (body box, head box tagged "HeadShot"), a gun with the game's shot
    // resolver and a protected animal.
    void Open(int targets) {
        engine.RegisterScene("Seam", 1, [this, targets](Scene& scene) -> Result<void> {
            mission = scene.CreateObject("Mission")->AddComponent<RecordingMission>();
            GameObject& level = *scene.CreateObject("Level");
            level.AddComponent<Level>();
            for (int i = 0; i < targets; ++i) {
                GameObject& deer = *scene.CreateObject("Deer " + std::to_string(i), &level);
                deer.tag = "Flesh";
                deer.AddComponent<BoxCollider>();
                deer.AddComponent<IDamageable>();
                GameObject& head = *scene.CreateObject("Head", &deer);
                head.tag = "HeadShot";
                head.AddComponent<BoxCollider>();
            }
            GameObject& gunObject = *scene.CreateObject("Gun");
            gun = gunObject.AddComponent<Weapon>();
            gunObject.AddComponent<ShotResolver>();
            GameObject& protectedAnimal = *scene.CreateObject("Calf");
            protectedAnimal.AddComponent<BoxCollider>();
            protectedAnimal.AddComponent<ShootToFail>();
            return {};
        });
        const Result<void> opened = engine.OpenScene("Seam");
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++ticks;
            clock.Advance(ticks / 60.0 - clock.NowSeconds());
            engine.Frame();
        }
    }

    void Hit(GameObject& shape) {
        RaycastHit hit;
        hit.point = shape.GetTransform().Position();
        hit.object = &shape;
        hit.collider = shape.GetComponent<Collider>();
        gun->HitObject(hit, {0, 0, -1}, false);
    }

    IDamageable& Deer(int index) {
        return *engine.Find("Deer " + std::to_string(index))->GetComponent<IDamageable>();
    }

    ManualClock clock;
    Engine engine{clock};
    ProgressStore& store;
    RecordingMission* mission = nullptr;
    Weapon* gun = nullptr;

private:
    int ticks = 0;
};

TEST_F(MissionSeamWorld, HeadShot_ReachesTheSeamAsOneHeadKillCountedByTheTarget) {
    Open(2);
    ASSERT_EQ(MissionSeam::Current(), mission);
    Hit(*Deer(0).GetGameObject().FindChild("Head"));
    ASSERT_TRUE(Deer(0).IsDead);
    ASSERT_EQ(mission->kills.size(), 1u);
    EXPECT_EQ(mission->kills[0].first, KillKind::Head);
    EXPECT_EQ(mission->kills[0].second, KillCounter::Target);
    EXPECT_TRUE(mission->failures.empty());
}

TEST_F(MissionSeamWorld, WrongAnimalAndEmptyGun_ReportTheirReasonsAndLeaveTheStoreToTheController) {
    Open(1);
    Hit(*engine.Find("Calf"));
    // A gun holder whose read-out counts nothing in the magazine or the reserve: empty at its first refresh.
    GameObject& holder = *engine.CreateObject("Gun Holder");
    holder.AddComponent<AmmoReadout>();
    holder.AddComponent<AmmoMonitor>();
    Frames(1);
    EXPECT_EQ(mission->failures, (std::vector<std::string>{fail_reason::kShootWrongAnimal, fail_reason::kNoAmmoLeft}));
    EXPECT_EQ(store.GetString(progress_key::kFailReason), "");
    EXPECT_TRUE(mission->kills.empty());
}

// The level reports at its start; a body removed three game seconds after death brings the next census.
TEST_F(MissionSeamWorld, Census_ReportedAtTheStartAndAgainOnceADeadBodyIsRemoved) {
    Open(2);
    EXPECT_EQ(mission->censuses, std::vector<int>{2});
    Hit(Deer(1).GetGameObject());
    ASSERT_EQ(mission->kills.size(), 1u);
    EXPECT_EQ(mission->kills[0].first, KillKind::Body);
    Frames(3 * 60 - 2);
    EXPECT_EQ(mission->bodiesRemoved, 0);
    Frames(3);
    EXPECT_EQ(mission->bodiesRemoved, 1);
    EXPECT_EQ(mission->censuses, (std::vector<int>{2, 1}));
}

// The last target's killing shot is left to the bullet camera; this gun has none, so the shot misses.
TEST_F(MissionSeamWorld, LastTargetAsked_OfTheSeamDecidesWhetherTheShotIsDealt) {
    Open(2);
    mission->targetsLeft = 1;
    Hit(Deer(0).GetGameObject());
    EXPECT_FALSE(Deer(0).IsDead);
    mission->targetsLeft = std::nullopt;  // no level shown: every hit is dealt at once
    Hit(Deer(0).GetGameObject());
    EXPECT_TRUE(Deer(0).IsDead);
}

// The seam is a weak reference: once its controller is gone, hits are dealt and nothing is reported.
TEST_F(MissionSeamWorld, ControllerDestroyed_TheSeamReadsAsAbsent) {
    Open(2);
    RecordingMission* gone = mission;
    engine.Destroy(&gone->GetGameObject());
    Frames(1);
    EXPECT_EQ(MissionSeam::Current(), nullptr);
    Hit(Deer(0).GetGameObject());
    EXPECT_TRUE(Deer(0).IsDead);
}

}  // namespace
}  // namespace tusk::test
