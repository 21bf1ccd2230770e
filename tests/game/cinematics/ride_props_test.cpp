// The jeep's ride and the props of its levels, on small scenes built in code.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/model_part.h"
#include "engine/store/progress_store.h"
#include "game/cinematics/edge_climb_trigger_activate.h"
#include "game/cinematics/jeep_movement.h"
#include "game/cinematics/plane_script.h"
#include "game/progress/progress_keys.h"

namespace tusk::test {
namespace {

// Plays small scenes, built by each test's own lambda, through an engine with physics and an
// in-memory progress store, then checks where objects ended up and what was removed, coloured or
// switched on. A test first calls Open, which builds and opens the scene, and then Seconds, which
// steps the hand-driven clock one sixtieth at a time and runs a frame after each step. The scene
// owns the objects, so tests reach them through pointers captured in the builder or by name
// through the engine. Where a component reads stored progress, the test writes the value before
// opening.
class RideWorld : public ::testing::Test {
protected:
    RideWorld() : store(engine.AddSystem(ProgressStore::InMemory())) {
        log::SetEchoToStderr(false);
        engine.AddSystem(std::make_unique<PhysicsWorld>());
    }

    // The registered scene keeps a copy of the builder, but the tests' builders capture locals by
    // reference, so the scene must not be opened again once those locals are gone. A failed
    // ASSERT_TRUE here ends only this function; the calling test carries on.
    void Open(const std::function<void(Scene&)>& build) {
        engine.RegisterScene("Ride", 1, [build](Scene& scene) -> Result<void> {
            build(scene);
            return {};
        });
        const Result<void> opened = engine.OpenScene("Ride");
        ASSERT_TRUE(opened) << opened.ErrorMessage();
    }
    void Seconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame: 0.1 s gives 6 frames and
        // 0.2 s gives 12.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            ++ticks;
            // Each step is the distance to the absolute time ticks / 60, not a fixed sixtieth, so
            // rounding errors do not pile up over a long run. This is why ticks carries on between
            // calls.
            clock.Advance(ticks / 60.0 - clock.NowSeconds());
            engine.Frame();
        }
    }
    static GameObject& Box(Scene& scene, const std::string& name, const std::string& tag, Vec3 at, Vec3 size) {
        GameObject& object = *scene.CreateObject(name);
        object.tag = tag;
        object.GetTransform().SetPosition(at);
        object.AddComponent<BoxCollider>()->SetSize(size);
        return object;
    }

    // Declaration order matters here: the engine is built on the clock, and store is bound to what
    // engine.AddSystem returns, so each member needs the ones above it to exist already.
    ManualClock clock;
    Engine engine{clock};
    ProgressStore& store;

private:
    int ticks = 0;
};

// A jeep at 10 m/s down -z with a 2 m sweep box: four pieces on its road (the last from 38 m on), one
// beside it, a soldier and a crate (other tags) on the road. After 3 s (30 m) exactly the three pieces it
// ran into are gone.
TEST_F(RideWorld, JeepMovement_RemovesExactlyTheGroundPiecesItRunsInto) {
    JeepMovement* ride = nullptr;
    Open([&](Scene& scene) {
        GameObject& jeep = *scene.CreateObject("Jeep");
        ride = jeep.AddComponent<JeepMovement>();
        ride->speed = 10;
        BoxCollider* sweep = jeep.AddComponent<BoxCollider>();
        sweep->SetSize({2, 2, 2});
        sweep->SetIsTrigger(true);
        // The pieces are centred at z -8, -16 and -24 and are 4 m deep, so their near edges lie at
        // -6, -14 and -22. The sweep box reaches 1 m ahead of the jeep, which therefore touches
        // them at about z -5, -13 and -21.
        for (int i = 0; i < 3; ++i) Box(scene, "Piece " + std::to_string(i), "Plane Collider", {0, 0, -8.0f * (i + 1)}, {4, 0.2f, 4});
        Box(scene, "Piece 3", "Plane Collider", {0, 0, -40}, {4, 0.2f, 4});
        // Covers x 18 to 22, while the sweep box covers only -1 to 1, so being level with the jeep
        // along z must not be enough to remove it.
        Box(scene, "Piece Beside", "Plane Collider", {20, 0, -16}, {4, 0.2f, 4});
        Box(scene, "Soldier", "Flesh", {0, 0, -12}, {1, 2, 1});
        Box(scene, "Crate", "Untagged", {0, 0, -20}, {1, 1, 1});
    });
    // Opening the scene must leave the speed set by the builder in place, since the distances
    // below depend on it.
    EXPECT_EQ(ride->speed, 10);
    Seconds(3);
    // One frame at 10 m/s covers about 0.17 m, so the tolerance allows for a single frame either
    // way.
    EXPECT_NEAR(engine.Find("Jeep")->GetTransform().Position().z, -30, 0.2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engine.Find("Piece " + std::to_string(i)), nullptr) << "piece " << i;
    EXPECT_NE(engine.Find("Piece 3"), nullptr) << "not reached yet";
    EXPECT_NE(engine.Find("Piece Beside"), nullptr);
    EXPECT_NE(engine.Find("Soldier"), nullptr);
    EXPECT_NE(engine.Find("Crate"), nullptr);
    // Piece 3 is touched at about z -37, after 3.7 s. This fourth second carries the jeep on to
    // about -40.
    Seconds(1);
    EXPECT_EQ(engine.Find("Piece 3"), nullptr);
}

TEST_F(RideWorld, JeepMovement_DefaultsToOneHundredMetresASecondOfGameTime) {
    Open([](Scene& scene) { scene.CreateObject("Jeep")->AddComponent<JeepMovement>(); });
    Seconds(0.5);
    EXPECT_NEAR(engine.Find("Jeep")->GetTransform().Position().z, -50, 1);
    // The clock and the frames go on as before, but game time stands still, so the jeep must stay
    // at -50.
    engine.time.timeScale = 0;
    Seconds(0.5);
    EXPECT_NEAR(engine.Find("Jeep")->GetTransform().Position().z, -50, 1);
}

// The ground's look and props by jeep level: 0, 3, 6 jungle, 1 and 4 snow, 2 and 5 desert, others as made.
TEST_F(RideWorld, PlaneScript_DressesTheGroundByLevelGroup) {
    // Differs from all three looks, so a piece left alone can be told from one that was coloured.
    const Color made{0.1f, 0.2f, 0.3f, 1};
    const Color looks[] = {{0, 1, 0, 1}, {1, 1, 1, 1}, {1, 0.8f, 0.4f, 1}};
    const struct {
        int level;
        int look;          // index into looks, or -1 for the piece as made
        int propsShown;    // index of the landscape whose props show: 0 jungle, 1 snow, 2 desert; -1 none
        bool switchedOn;   // that landscape's switch
    } cases[] = {{0, 0, 0, true}, {6, 0, 0, true}, {1, 1, 1, true},   {4, 1, -1, false},
                 {5, 2, 2, true}, {7, -1, -1, true}, {-1, -1, -1, true}};
    for (const auto& c : cases) {
        store.SetInt(progress_key::kJeepLevelSelected, c.level);
        ModelPart* surface = nullptr;
        std::vector<GameObject*> props;
        Open([&](Scene& scene) {
            GameObject& piece = *scene.CreateObject("Piece");
            surface = piece.AddComponent<ModelPart>();
            surface->color = made;
            PlaneScript* plane = piece.AddComponent<PlaneScript>();
            plane->materials = {looks[0], looks[1], looks[2]};
            plane->isTrue3 = plane->isTrue = plane->isTrue2 = true;
            // Only the switch of the case's own landscape changes; the other two stay on. At level
            // 4 this also shows that jungle and desert props do not step in for the missing snow
            // ones.
            if (c.look >= 0) (c.look == 0 ? plane->isTrue3 : c.look == 1 ? plane->isTrue : plane->isTrue2) = c.switchedOn;
            std::vector<Ref<GameObject>>* lists[] = {&plane->forJungle, &plane->forSnow, &plane->forDesert};
            for (int k = 0; k < 3; ++k) {
                GameObject& prop = *scene.CreateObject("Prop " + std::to_string(k), &piece);
                // Props start hidden, so one found active at the end was turned on by the script.
                prop.SetActive(false);
                props.push_back(&prop);
                lists[k]->emplace_back(&prop);
            }
        });
        Seconds(0.1);
        EXPECT_EQ(surface->color, c.look >= 0 ? looks[c.look] : made) << "level " << c.level;
        // With propsShown at -1 no k matches, so all three props are expected to stay hidden.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(props[k]->ActiveSelf(), k == c.propsShown) << "level " << c.level << " prop " << k;
    }
}

// Anything entering the switch's volume turns the other volume on, for good.
TEST_F(RideWorld, EdgeClimbTriggerActivate_SwitchesTheOtherVolumeOnWhenAnythingEnters) {
    BoxCollider* armed = nullptr;
    Open([&](Scene& scene) {
        GameObject& edge = Box(scene, "Edge", "Untagged", {0, 0, 0}, {2, 2, 2});
        edge.GetComponent<BoxCollider>()->SetIsTrigger(true);
        GameObject& top = Box(scene, "Top", "Untagged", {0, 5, 0}, {2, 2, 2});
        armed = top.GetComponent<BoxCollider>();
        armed->SetIsTrigger(true);
        // Top starts disabled and spans y 4 to 6, clear of Edge's -1 to 1, so the crate at the
        // origin enters Edge alone.
        armed->SetEnabled(false);
        edge.AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate = armed;
        GameObject& crate = Box(scene, "Crate", "Untagged", {10, 0, 0}, {1, 1, 1});
        // Zero speed keeps the crate where the test puts it; the default would carry it off along
        // z.
        crate.AddComponent<JeepMovement>()->speed = 0;
    });
    Seconds(0.2);
    EXPECT_FALSE(armed->IsEnabled());
    engine.Find("Crate")->GetTransform().SetPosition({0, 0, 0});
    Seconds(0.2);
    EXPECT_TRUE(armed->IsEnabled());
    // Leaving the volume must not switch the other one off again.
    engine.Find("Crate")->GetTransform().SetPosition({10, 0, 0});
    Seconds(0.2);
    EXPECT_TRUE(armed->IsEnabled());
}

}  // namespace
}  // namespace tusk::test
