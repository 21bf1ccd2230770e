// Animator: the default state, triggers from any state or from one, triggers kept until taken, unknown triggers.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "tests/engine/anim/anim_world.h"

namespace tusk {
namespace {

// Drives a four-state animator by triggers and by direct Play calls, running frames in between
// because a trigger is taken during a frame, not when it is set. SetUp runs one frame, so tests
// start in Idle. The clips turn different parts of the deer, and the final pitch of the body shows
// that a state's clip really played.
class AnimatorTest : public AnimWorld {
protected:
    void SetUp() override {
        deer = MakeDeer();
        auto controller = std::make_shared<AnimatorController>();
        controller->states = {{"Idle", Swing("idle", "Body/Head", 0, 10, 1, true)},
                              {"Walk", Swing("walk", "Leg_FL", 0, 30, 1, true)},
                              {"Fallen", Swing("fall", "Body", 0, 45, 0.5f, false)},
                              {"Dead", Swing("death", "Body", 0, 80, 0.5f, false)}};
        controller->defaultState = "Idle";
        // Each entry is from, to, trigger; an empty first name means any state.
        controller->transitions = {{"", "Dead", "Dead"}, {"Walk", "Fallen", "Fall"}};
        animator = deer->AddComponent<Animator>();
        animator->controller = controller;
        Frames(1);
    }

    GameObject* deer = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, Trigger_SwitchesState_FromAnyStateOrItsOwn) {
    EXPECT_EQ(animator->CurrentState(), "Idle");

    animator->SetTrigger("Fall");  // only from Walk: kept until the animator gets there
    Frames(5);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    ASSERT_TRUE(animator->Play("Walk"));
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Fallen");

    animator->SetTrigger("Dead");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Dead");
    // One second, twice the length of the death clip, which then holds its last pose.
    Frames(60);
    EXPECT_NEAR(PitchOf(*deer->FindChild("Body")), 80, 0.1) << "the death clip played to its end";
}

TEST_F(AnimatorTest, ResetTrigger_BeforeItIsTaken_KeepsState) {
    animator->SetTrigger("Fall");
    animator->ResetTrigger("Fall");
    // Without the reset, the waiting trigger would move Walk on to Fallen in the next frame.
    animator->Play("Walk");
    Frames(2);
    EXPECT_EQ(animator->CurrentState(), "Walk");
}

TEST_F(AnimatorTest, UnknownTrigger_IsLoggedAndIgnored) {
    // Empties the log first, so the search below sees only what this test caused.
    log::TakeRecent();
    animator->SetTrigger("Jump");
    Frames(2);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_NE(log::TakeRecent().find("has no trigger \"Jump\""), std::string::npos);
}

}  // namespace
}  // namespace tusk
