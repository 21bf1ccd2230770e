// The gunner's health and the hazard zones: the drain's pace, what stops it, death and revive.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/slider.h"
#include "game/combat/i_damageable_helicopter.h"
#include "game/combat/soldier_health.h"
#include "game/combat/soldier_health_decrease.h"
#include "game/mission/mission_seam.h"
#include "tests/engine/core/engine_fixture.h"

namespace tusk {
namespace {

// Takes the reports the gunner's death sends; failures are what these tests read.
class FailureLog final : public MissionSeam {
public:
    std::vector<std::string> failures;
    void ReportKill(KillKind, KillCounter) override {}
    void ReportFailure(const std::string& reason) override { failures.push_back(reason); }
    void ReportBodyRemoved() override {}
    void ReportCensus(int) override {}
    void ReportPlayerSpawned(GameObject&) override {}
    bool InPlay() const override { return true; }
    std::optional<int> TargetsLeft() const override { return std::nullopt; }

protected:
    // The gunner is handed no pointer to this log; his death reaches it because it makes itself
    // the current seam as it wakes.
    void Awake() override { BecomeCurrent(); }
};

class HazardZones : public EngineFixture {
protected:
    HazardZones() { engine.AddSystem(std::make_unique<PhysicsWorld>()); }

    // One zone at the origin (a 4 m trigger box) draining the gunner; chasers wait 20 m away.
    void OpenZone(const std::string& sceneName = "Field") {
        // The builder sets mission, health and drain anew each time, so a test that opens several
        // zones reads the latest one; before the first OpenZone all three are null.
        Open(sceneName, [this](Scene& scene) {
            mission = scene.CreateObject("Mission")->AddComponent<FailureLog>();
            GameObject* gunner = scene.CreateObject("Gunner");
            health = gunner->AddComponent<SoldierHealth>();
            health->slider = scene.CreateObject("Bar")->AddComponent<Slider>();
            GameObject* zone = scene.CreateObject("Zone");
            auto* trigger = zone->AddComponent<BoxCollider>();
            // Centred on the origin, the box reaches from x = -2 to x = 2: a chaser at 0 or 0.5 is
            // inside, one at 20 is well out.
            trigger->SetSize(Vec3(4));
            trigger->SetIsTrigger(true);
            drain = zone->AddComponent<SoldierHealthDecrease>();
            drain->soldierHealth = health;
        });
    }
    GameObject& AddChaser(const std::string& tag = "Flesh") {
        GameObject* chaser = engine.CreateObject("Chaser");
        chaser->tag = tag;
        // Placed outside before it gets its collider, so that a later MoveTo is what brings it
        // into the zone.
        chaser->GetTransform().SetPosition(Vec3(20, 0, 0));
        chaser->AddComponent<BoxCollider>();
        chaser->AddComponent<IDamageableHelicopter>();
        return *chaser;
    }
    // Static, because the lambdas in the case table below call it: they capture nothing, which is
    // what lets them convert to plain function pointers.
    static void MoveTo(GameObject& chaser, float x) { chaser.GetTransform().SetPosition(Vec3(x, 0, 0)); }
    float Health() const { return health->totalHealth; }

    FailureLog* mission = nullptr;
    SoldierHealth* health = nullptr;
    SoldierHealthDecrease* drain = nullptr;
};

TEST_F(HazardZones, ChaserStayingTenSeconds_DrainsAtOnceThenEverySecond) {
    OpenZone();
    GameObject& chaser = AddChaser();
    Frames(1);
    MoveTo(chaser, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(Health(), 99.9f) << "the first step comes as it enters";
    // At 60 frames a second, the 603 frames since the move just pass the ten-second mark: steps at
    // 0, 1, 2 and on to 10 s make eleven, and 11 x 0.1 = 1.1 health.
    Frames(601);  // ten seconds in the zone
    EXPECT_NEAR(Health(), 100 - 1.1f, 1e-3f);
    EXPECT_FLOAT_EQ(health->slider->value, Health());
}

TEST_F(HazardZones, TwoChasersInOneZone_DrainAtTheRateOfOne) {
    OpenZone();
    GameObject& first = AddChaser();
    GameObject& second = AddChaser();
    Frames(1);
    MoveTo(first, 0);
    MoveTo(second, 0.5f);
    // About 4.8 s, so the step at 5 s is still to come. If each chaser ran a drain of its own, the
    // loss would be 1.0 and not 0.5.
    Frames(290);
    EXPECT_NEAR(Health(), 100 - 0.5f, 1e-3f) << "steps at 0, 1, 2, 3 and 4 s";
}

// Whatever takes the chaser out of the fight stops the drain at once; a chaser then standing in the zone
// starts a new drain with a step of its own.
TEST_F(HazardZones, ChaserOutOfTheFight_StopsTheDrain) {
    struct Case {
        const char* what;
        void (*takeOut)(GameObject& chaser, Engine& engine);
    };
    const Case cases[] = {
        {"leaves the zone", [](GameObject& c, Engine&) { MoveTo(c, 20); }},
        {"is hidden", [](GameObject& c, Engine&) { c.SetActive(false); }},
        {"is destroyed", [](GameObject& c, Engine& e) { e.Destroy(&c); }},
        {"dies inside", [](GameObject& c, Engine&) { c.GetComponent<IDamageableHelicopter>()->ApplyDamage(200); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's name doubles as the scene's name; each case starts with a new gunner at full
        // health.
        OpenZone(c.what);
        GameObject& chaser = AddChaser();
        GameObject& next = AddChaser();
        Frames(1);
        MoveTo(chaser, 0);
        Frames(90);  // steps at 0 and 1 s
        c.takeOut(chaser, engine);
        // The chaser went out at 1.5 s, so these 2.5 s cover the steps at 2 and 3 s that a drain
        // still running would take.
        Frames(150);
        EXPECT_NEAR(Health(), 100 - 0.2f, 1e-3f) << "no step after it";
        EXPECT_FALSE(drain->damageRoutine);
        MoveTo(next, 0);
        Frames(2);
        EXPECT_NEAR(Health(), 100 - 0.3f, 1e-3f) << "the next chaser drains at once";
    }
}

TEST_F(HazardZones, OnlyTargetsTaggedFlesh_Drain) {
    OpenZone();
    // Has the same collider and damageable component as a chaser, so the tag alone decides that no
    // drain starts.
    GameObject& other = AddChaser("Untagged");
    Frames(1);
    MoveTo(other, 0);
    Frames(120);
    EXPECT_FLOAT_EQ(Health(), 100);
}

TEST_F(HazardZones, LastStep_KillsOnceWithSoldierDied_AndReviveRestoresFullHealth) {
    OpenZone();
    drain->damageAmount = 0.1f;
    GameObject& chaser = AddChaser();
    Frames(1);
    // Less than one step: 0.05 - 0.1 would be -0.05, so the exact zero below shows that health is
    // held at the bottom.
    health->totalHealth = 0.05f;
    MoveTo(chaser, 0);
    // More than three seconds in the zone, so later steps fall due on a gunner who is already
    // dead.
    Frames(200);
    EXPECT_EQ(Health(), 0);
    EXPECT_EQ(health->slider->value, 0);
    EXPECT_TRUE(health->isDead);
    EXPECT_EQ(mission->failures, (std::vector<std::string>{"Soldier Died"})) << "one failure, however long it drains";

    health->Revive();
    EXPECT_EQ(Health(), 100);
    EXPECT_EQ(health->slider->maxValue, 100);
    EXPECT_EQ(health->slider->value, 100);
    health->ApplyDamage(100);
    EXPECT_EQ(mission->failures.size(), 2u) << "revived, the gunner can die again";
}

}  // namespace
}  // namespace tusk
