// WaypointPathMover: starting, pausing (for a while, until resumed or at each point), resuming where it
// was, looping, arriving, stopping, points that are objects, and movers sharing one path from different
// start points; PathAnimatorTriggers beside it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "kit/path/path_animator_triggers.h"
#include "kit/path/waypoint_path.h"
#include "kit/path/waypoint_path_mover.h"
#include "tests/engine/core/engine_fixture.h"

namespace tusk {
namespace {

class PathMoverTest : public EngineFixture {
protected:
    // An L-shaped path: 10 m along +X, then 10 m along +Z, walked at 5 m/s.
    void SetUp() override {
        Open("Path", [&](Scene& scene) {
            walker = scene.CreateObject("Walker");
            track = scene.CreateObject("Track")->AddComponent<WaypointPath>();
        });
        track->points = {Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10)};
        mover = walker->AddComponent<WaypointPathMover>();
        mover->path = track;
        mover->speed = 5;
        mover->arrived.AddListener([this] { ++arrivals; });
    }
    Vec3 Position() const { return walker->GetTransform().Position(); }
    void ExpectAt(const Vec3& expected) const {
        EXPECT_LT(glm::distance(Position(), expected), 0.01f) << "at " << Position().x << ", " << Position().z;
    }

    GameObject* walker = nullptr;
    WaypointPath* track = nullptr;
    WaypointPathMover* mover = nullptr;
    int arrivals = 0;
};

TEST_F(PathMoverTest, PausedUntilResumed_ContinuesFromTheSamePoint) {
    walker->GetTransform().SetPosition(Vec3(-3, 0, 7));
    mover->StartFromBeginning();
    ExpectAt(Vec3(0, 0, 0));
    Frames(60);
    ExpectAt(Vec3(5, 0, 0));

    mover->Pause(0);
    Frames(180);
    EXPECT_TRUE(mover->IsPaused());
    ExpectAt(Vec3(5, 0, 0));

    mover->Resume();
    Frames(90);  // round the corner
    ExpectAt(Vec3(10, 0, 2.5f));
    EXPECT_NEAR(glm::distance(walker->GetTransform().Forward(), Vec3(0, 0, 1)), 0, 1e-4) << "faces along +Z";
}

TEST_F(PathMoverTest, PausedForAWhile_GoesOnByItself) {
    mover->StartFromBeginning();
    Frames(30);
    mover->Pause(1.0f);
    Frames(30);
    ExpectAt(Vec3(2.5f, 0, 0));
    Frames(90);  // 0.5 s more of pause, then 1 s of walking
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_NEAR(Position().x, 7.5f, 0.1f);
}

TEST_F(PathMoverTest, PauseAtPoints_StandsFacingTheWayItCame_ThenTurnsAndGoesOn) {
    mover->pauseAtPoints = 1;
    mover->StartFromBeginning();
    Frames(125);  // the corner is reached at 2 s
    ExpectAt(Vec3(10, 0, 0));
    EXPECT_TRUE(mover->IsPaused());
    EXPECT_NEAR(glm::distance(walker->GetTransform().Forward(), Vec3(1, 0, 0)), 0, 1e-4) << "still faces +X";
    Frames(90);  // the pause ends at 3 s, give or take a frame; about 35 frames of walking after it
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_NEAR(Position().x, 10, 0.01f);
    EXPECT_NEAR(Position().z, 35 * 5.0f / 60, 0.2f);
    EXPECT_NEAR(glm::distance(walker->GetTransform().Forward(), Vec3(0, 0, 1)), 0, 1e-4);
    Frames(120);
    EXPECT_EQ(arrivals, 1) << "the last point is an arrival, not a pause";
    EXPECT_FALSE(mover->IsPaused());
}

// The walker's animator walks, grazes at the corner, walks on, and is left alone once stopped.
TEST_F(PathMoverTest, AnimatorTriggers_FollowThePausesButNotAStop) {
    engine.AddSystem(std::make_unique<AnimationSystem>());
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Walk", nullptr}, {"Graze", nullptr}, {"Dead", nullptr}};
    controller->defaultState = "Walk";
    controller->transitions = {{"", "Dead", "Dead"}, {"Walk", "Graze", "Graze"}, {"Graze", "Walk", "Walk"}};
    Animator* animator = walker->AddComponent<Animator>();
    animator->controller = controller;
    walker->AddComponent<PathAnimatorTriggers>();
    mover->pauseAtPoints = 1;
    mover->StartFromBeginning();

    Frames(60);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    Frames(65);
    EXPECT_EQ(animator->CurrentState(), "Graze");
    Frames(60);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    mover->Pause(0);
    Frames(2);
    EXPECT_EQ(animator->CurrentState(), "Graze");
    mover->Stop();
    animator->SetTrigger("Dead");
    Frames(30);
    EXPECT_EQ(animator->CurrentState(), "Dead");
}

TEST_F(PathMoverTest, LastPoint_ArrivesOnceAndStays) {
    mover->StartFromBeginning();
    Frames(245);
    ExpectAt(Vec3(10, 0, 10));
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(mover->IsMoving());
    Frames(60);
    EXPECT_EQ(arrivals, 1);
    ExpectAt(Vec3(10, 0, 10));
}

TEST_F(PathMoverTest, Loop_GoesBackToTheFirstPointAndOn) {
    mover->loop = true;
    mover->StartFromBeginning();
    // Round trip: 10 + 10 + the closing 14.14 m; 40 m is once round and 5.86 m on.
    Frames(480);
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_NEAR(Position().x, 40 - 20 - 10 * std::sqrt(2.0f), 0.01f);
    EXPECT_NEAR(Position().z, 0, 0.01f);
}

TEST_F(PathMoverTest, Stop_EndsWhereItIs_UntilStartedAgain) {
    mover->StartFromBeginning();
    Frames(60);
    mover->Stop();
    mover->Resume();
    Frames(60);
    ExpectAt(Vec3(5, 0, 0));
    mover->StartFromBeginning();
    ExpectAt(Vec3(0, 0, 0));
    EXPECT_TRUE(mover->IsMoving());
}

TEST_F(PathMoverTest, PointObjects_AreFollowedWhereTheyAre) {
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B");
    b->GetTransform().SetPosition(Vec3(0, 0, 20));
    track->pointObjects = {a, b};
    mover->StartFromBeginning();
    Frames(60);
    ExpectAt(Vec3(0, 0, 5));
    b->GetTransform().SetPosition(Vec3(20, 0, 0));  // the path is wherever its points are now
    Frames(60);
    ExpectAt(Vec3(10, 0, 0));
}

// A second walker on the same loop, set off from the corner, keeps its distance from the first all the way.
TEST_F(PathMoverTest, SharedPath_EachMoverSetsOffFromItsOwnStartPoint) {
    GameObject* second = engine.CreateObject("Second");
    auto* other = second->AddComponent<WaypointPathMover>();
    other->path = track;
    other->speed = 5;
    other->startIndex = 1;
    other->loop = mover->loop = true;
    mover->StartFromBeginning();
    other->StartFromBeginning();
    ExpectAt(Vec3(0, 0, 0));
    EXPECT_LT(glm::distance(second->GetTransform().Position(), Vec3(10, 0, 0)), 0.01f);

    Frames(60);
    ExpectAt(Vec3(5, 0, 0));
    EXPECT_LT(glm::distance(second->GetTransform().Position(), Vec3(10, 0, 5)), 0.01f);
    Frames(120);  // the second is on the closing leg, 5 m back towards the first point
    ExpectAt(Vec3(10, 0, 5));
    const Vec3 closing = Vec3(10, 0, 10) - glm::normalize(Vec3(10, 0, 10)) * 5.0f;
    EXPECT_LT(glm::distance(second->GetTransform().Position(), closing), 0.01f);
    EXPECT_NEAR(glm::distance(second->GetTransform().Forward(), -glm::normalize(Vec3(1, 0, 1))), 0, 1e-4);
    EXPECT_EQ(arrivals, 0);
}

}  // namespace
}  // namespace tusk
