// The soldier templates in content: body and head shapes, the animator's states, the numbered clips, the health bar.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_content.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/register_anim_components.h"
#include "engine/audio/audio_components.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_components.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_components.h"
#include "game/combat/anim_without_animator.h"
#include "game/game_components.h"
#include "kit/kit_components.h"

namespace tusk::test {
namespace {

// Loads the content folder of the source tree and checks the soldier templates in it, mostly by
// spawning them into a small engine and watching them. SoldierContent registers the component
// types and then loads; the Soldier fixture spawns from that library by name, runs frames at a
// fixed 50 a second and looks at ray hits, animator states, clip names and the height of the head.
// Parts are reached by name paths such as Model/Hips/Torso/Head, so renaming one in the content
// means changing it here too.
const std::filesystem::path kContent = std::filesystem::path(TUSK_SOURCE_DIR) / "content";

// The library outlives every engine that spawns its templates.
struct SoldierContent {
    SoldierContent() {
        RegisterAnimComponents(registry);
        RegisterAudioComponents(registry);
        RegisterPhysicsComponents(registry);
        RegisterRenderComponents(registry);
        RegisterUiComponents(registry);
        RegisterKitComponents(registry);
        RegisterGameComponents(registry);
        EXPECT_TRUE(content.Load(kContent).Ok());
    }
    // Must stay above content, which is built from it: members are built in the order they are
    // declared and destroyed in reverse.
    ComponentRegistry registry;
    ContentLibrary content{registry};
};

class Soldier : public ::testing::Test {
protected:
    Soldier() {
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<AnimationSystem>());
    }

    // Returns a reference, so it cannot use ASSERT, which needs a void function. A failed spawn is
    // recorded and an empty object handed back, on which the caller's lookups of parts and
    // components find nothing.
    GameObject& Spawn(const char* name) {
        const Template* source = library.content.FindTemplate(name);
        EXPECT_NE(source, nullptr) << name;
        GameObject* spawned = source ? engine.Instantiate(*source, {0, 0, 0}, Quat(1, 0, 0, 0)) : nullptr;
        if (!spawned) {
            ADD_FAILURE() << name << " did not spawn";
            spawned = engine.CreateObject("missing");
        }
        return *spawned;
    }
    void Seconds(double seconds) {
        // Adding a half rounds to the nearest frame: 0.1 s gives 5 + 0.5, cut to 5 frames. Without
        // it a product just under a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) {
            clock.Advance(0.02);
            engine.Frame();
        }
    }
    // Every part a clip moves is there under `root`: renaming a part breaks no clip silently.
    static void ExpectEveryCurveFindsItsPart(const GameObject& root, const AnimationClip& clip) {
        // A clip without curves would pass the loop unchecked, so it fails here. The ASSERT leaves
        // only this helper; the calling test goes on.
        ASSERT_FALSE(clip.curves.empty()) << clip.name;
        for (const AnimationClip::Curve& curve : clip.curves)
            EXPECT_NE(root.FindChild(curve.path), nullptr) << clip.name << ": " << curve.path;
    }
    float HeadHeight(const GameObject& soldier) const {
        return soldier.FindChild("Model/Hips/Torso/Head")->GetTransform().Position().y;
    }

    // The order of these three matters: the engine is destroyed first, then the clock it runs on,
    // then the library its objects were spawned from.
    SoldierContent library;
    ManualClock clock;
    Engine engine{clock};
};

// The check builds everything in an engine of its own, so it runs where no other engine is.
TEST(SoldierTemplates, HaveNoProblems) {
    SoldierContent library;
    std::vector<std::string> problems;
    // Problems are picked by the word "soldier" in their text, so trouble in other content does
    // not fail this test.
    for (const std::string& problem : library.content.CheckAll())
        if (problem.find("soldier") != std::string::npos) problems.push_back(problem);
    EXPECT_THAT(problems, ::testing::IsEmpty());
}

TEST_F(Soldier, BodyShotMeetsTheFleshRoot_HeadShotMeetsTheHeadChild) {
    GameObject& soldier = Spawn("soldier");
    EXPECT_EQ(soldier.tag, "Flesh");
    EXPECT_EQ(soldier.layer, 0);
    ASSERT_NE(soldier.GetComponent<BoxCollider>(), nullptr) << "the body shape sits on the root";
    Seconds(0.1);
    PhysicsWorld& physics = *engine.GetSystem<PhysicsWorld>();
    struct Case {
        float height;
        const char* tag;
    };
    for (const Case& c : {Case{1.2f, "Flesh"}, Case{0.5f, "Flesh"}, Case{HeadHeight(soldier), "HeadShot"}}) {
        // The ray starts at z = -10 and runs 20 m along +z, so it passes right through the soldier
        // at the origin and ends at z = 10.
        const auto hit = physics.Raycast({0.02f, c.height, -10}, {0, 0, 1}, 20);
        ASSERT_TRUE(hit) << "a ray at " << c.height << " m";
        EXPECT_EQ(hit->object->tag, c.tag) << "a ray at " << c.height << " m";
        EXPECT_EQ(hit->object->layer, 0);
        // Climbs from the shape that was hit; it stops at the soldier, or at null if the shape
        // belongs to something else.
        const GameObject* owner = hit->object;
        while (owner && owner != &soldier) owner = owner->Parent();
        EXPECT_EQ(owner, &soldier) << "a ray at " << c.height << " m meets the soldier";
    }
    EXPECT_GT(HeadHeight(soldier), 1.55f) << "a standing man's head";
}

TEST_F(Soldier, Animator_StartsAtEase_SwitchesOnTriggers_AndAFallIsForGood) {
    GameObject& soldier = Spawn("soldier");
    Animator& animator = *soldier.GetComponent<Animator>();
    for (const auto& state : animator.controller->states) ExpectEveryCurveFindsItsPart(soldier, *state.clip);
    Seconds(0.1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // Each trigger has the name of the state it leads to, so one list serves both. Idle comes
    // after Shoot, which makes its check a real return and not the starting state.
    for (const char* trigger : {"Run", "Aim", "Shoot", "Idle"}) {
        animator.SetTrigger(trigger);
        Seconds(0.1);
        EXPECT_EQ(animator.CurrentState(), trigger);
    }
    // Fall breaks that pattern: with no further trigger the animator has moved on to Dead by 1.5
    // s.
    animator.SetTrigger("Fall");
    Seconds(1.5);
    EXPECT_EQ(animator.CurrentState(), "Dead");
    EXPECT_LT(HeadHeight(soldier), 0.4f) << "lying on the ground";
    for (const char* trigger : {"Run", "Idle", "Aim", "Shoot", "Fall"}) animator.SetTrigger(trigger);
    Seconds(1);
    EXPECT_EQ(animator.CurrentState(), "Dead") << "nothing gets him up again";
    EXPECT_LT(HeadHeight(soldier), 0.4f);
}

TEST_F(Soldier, Chaser_RunsFromTheStart_ClipOneIsTheDeath_ClipTwoTheShooting) {
    GameObject& chaser = Spawn("soldier_chaser");
    EXPECT_EQ(chaser.GetComponent<Animator>(), nullptr) << "the numbered clips drive him, nothing else";
    AnimWithoutAnimator& clips = *chaser.GetComponent<AnimWithoutAnimator>();
    for (const auto& clip : clips.animationClips) ExpectEveryCurveFindsItsPart(chaser, *clip);
    Seconds(0.1);
    const ClipPlayer& player = *chaser.GetComponent<ClipPlayer>();
    EXPECT_EQ(player.PlayingName(), "soldier_run");
    // The position in this list is the index the clips are played by, so swapping two clips in the
    // content breaks the test even if their names stay.
    const char* expected[] = {"soldier_run", "soldier_death", "soldier_shoot", "soldier_idle", "soldier_aim"};
    for (int index = 0; index < 5; ++index) {
        clips.PlayAnimationByIndex(index);
        // Read with no frame in between: the new clip has to be the playing one as soon as the
        // call returns.
        EXPECT_EQ(player.PlayingName(), expected[index]) << "clip " << index;
    }
    // The loop ended on the aiming clip, so the death is started again before time runs.
    clips.PlayAnimationByIndex(1);
    Seconds(1.5);
    EXPECT_LT(HeadHeight(chaser), 0.4f) << "clip 1 drops him";
}

TEST_F(Soldier, HealthBar_IsAFullSliderFromZeroToAHundred) {
    GameObject& soldier = Spawn("soldier");
    const GameObject* health = soldier.FindChild("Health Bar/Bar/Health");
    ASSERT_NE(health, nullptr);
    const Slider* slider = health->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minValue, 0);
    EXPECT_EQ(slider->maxValue, 100);
    EXPECT_EQ(slider->value, 100);
    EXPECT_GT(slider->fillColor.g, slider->fillColor.r) << "green";
}

}  // namespace
}  // namespace tusk::test
