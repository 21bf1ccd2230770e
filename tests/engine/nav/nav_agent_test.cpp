// Agents: walking round the wall to a goal, arrival, snapping, enabling, stopping and the clamped crowd step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nav/nav_crowd.h"
#include "tests/engine/nav/nav_field.h"

namespace tusk {
namespace {

// Walks agents across the walled field and checks what they report on the way, at the goal and
// when interrupted. A test opens the field, adds an agent and gives it a destination, then lets
// frames pass, since movement happens in frames and not in the call. Where a test waits for
// arrival it gives RunUntil this limit, and a result below the limit is the proof that the agent
// got there. The other tests run a fixed number of frames and compare positions before and after.
constexpr int kPatience = 60 * 40;  // frames: far more than any walk here takes

class NavAgent : public NavField {
protected:
    // All three conditions are needed: a pending path has no usable distance yet, and an agent
    // within its stopping distance may still be slowing down. The speed must be exactly zero, so a
    // creeping agent has not arrived. With a stopping distance of 0 the remaining distance must
    // come down to 0 as well.
    bool Arrived(const NavMeshAgent& agent) const {
        return !agent.PathPending() && agent.RemainingDistance() <= agent.stoppingDistance &&
               glm::length(agent.Velocity()) == 0.0f;
    }
};

// The parameter is the agent's stopping distance in metres.
class NavAgentArrival : public NavAgent, public ::testing::WithParamInterface<float> {};

TEST_P(NavAgentArrival, WalksRoundWall_StopsWithinStoppingDistance) {
    OpenField();
    // Both points are at x = -5, on opposite sides of a wall that runs from x = -20 to 12, so the
    // straight line between them is blocked and the walk must go out past x = 12 and back.
    const Vec3 start(-5, 0, -6);
    const Vec3 goal(-5, 0, 6);
    NavMeshAgent* agent = AddAgent(start, GetParam());
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->PathPending());

    // Starts at the field's lowest x, so the first sample replaces it.
    float widestX = -kHalfSize;
    bool sawWalking = false;
    bool enteredWall = false;
    // RunUntil calls the condition before it runs a frame, so the lambda also serves as the
    // sampler, beginning with the start position.
    const int frames = RunUntil(
        [&] {
            const Vec3 p = agent->GetTransform().Position();
            widestX = std::max(widestX, p.x);
            enteredWall = enteredWall || InsideWall(p);
            // Guards against an arrival reported without a walk: at some moment the agent must
            // have had a path, moved faster than 1 m/s and still been outside its stopping
            // distance.
            sawWalking = sawWalking || (agent->HasPath() && glm::length(agent->Velocity()) > 1.0f &&
                                        agent->RemainingDistance() > agent->stoppingDistance);
            return Arrived(*agent);
        },
        kPatience);
    // RunUntil returns the limit itself when it gives up, so only a smaller number means arrival.
    ASSERT_LT(frames, kPatience) << "never arrived";
    EXPECT_TRUE(sawWalking);
    EXPECT_FALSE(enteredWall);
    EXPECT_GT(widestX, kWallEnd) << "went round the end of the wall";
    EXPECT_FALSE(agent->HasPath());
    // Measured from the agent's own destination, which is the goal moved onto the mesh; the next
    // check bounds that move separately.
    EXPECT_LE(glm::distance(agent->GetTransform().Position(), agent->Destination()), GetParam() + 0.01f);
    EXPECT_LE(glm::distance(agent->Destination(), goal), 0.25f);

    // An agent that has arrived must stay put and not drift or start again.
    const Vec3 standing = agent->GetTransform().Position();
    Frames(30);
    EXPECT_TRUE(Arrived(*agent));
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), standing), 1e-3f);
}

// With 0 the agent must end within 0.01 m of its destination, with 2.5 within 2.51 m.
INSTANTIATE_TEST_SUITE_P(StoppingDistances, NavAgentArrival, ::testing::Values(0.0f, 2.5f));

TEST_F(NavAgent, SetDestination_SnapsToMesh_FailsFarFromIt) {
    OpenField();
    NavMeshAgent* agent = AddAgent(Vec3(-5, 0, -6));
    // The goal floats 1.5 m above the ground, and the stored destination must come down to the
    // surface at y = 0.
    ASSERT_TRUE(agent->SetDestination(Vec3(-5, 1.5f, -2)));
    EXPECT_NEAR(agent->Destination().y, 0.0f, 0.25f);

    // The ground ends at z = 20, so this point is 80 m off the mesh. No frame has run since the
    // first request, so the failed call must also drop the path that was still pending.
    EXPECT_FALSE(agent->SetDestination(Vec3(0, 0, 100)));
    EXPECT_FALSE(agent->PathPending());
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), std::numeric_limits<float>::infinity());
}

TEST_F(NavAgent, DestinationBeforeMesh_PendsThenArrives) {
    OpenFieldScene();  // the mesh is made in the next frame
    NavMeshAgent* agent = AddAgent(Vec3(15, 0, -5));
    // The result is not checked, as there is no mesh yet to snap to; what counts is that the
    // request is kept and answered once the mesh exists. At x = 15 the wall is out of the way and
    // the walk is straight.
    agent->SetDestination(Vec3(15, 0, 5));
    EXPECT_TRUE(agent->PathPending());
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_EQ(agent->RemainingDistance(), std::numeric_limits<float>::infinity());

    EXPECT_LT(RunUntil([&] { return Arrived(*agent); }, kPatience), kPatience);
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavAgent, Disabled_LeavesCrowdAndStands_EnabledWalksOn) {
    OpenField();
    NavMeshAgent* agent = AddAgent(Vec3(15, 0, -5));
    agent->SetDestination(Vec3(15, 0, 5));
    Frames(30);
    ASSERT_EQ(nav.Crowd()->AgentCount(), 1);

    // The crowd count must fall at once, with no frame in between.
    agent->SetEnabled(false);
    EXPECT_EQ(nav.Crowd()->AgentCount(), 0);
    const Vec3 parked = agent->GetTransform().Position();
    Frames(30);
    // Exact equality, since nothing may write to the position of a disabled agent.
    EXPECT_EQ(agent->GetTransform().Position(), parked);

    agent->SetEnabled(true);
    EXPECT_EQ(nav.Crowd()->AgentCount(), 1);
    // No new destination was given, so arriving shows that the old one outlived the time spent
    // disabled.
    EXPECT_LT(RunUntil([&] { return Arrived(*agent); }, kPatience), kPatience);
}

TEST_F(NavAgent, IsStopped_HoldsOnPath_ClearedWalksOn) {
    OpenField();
    NavMeshAgent* agent = AddAgent(Vec3(15, 0, -8));
    agent->SetDestination(Vec3(15, 0, 8));
    // The walk is 16 m long, so the agent is still on its way when it is stopped.
    Frames(60);
    agent->isStopped = true;
    Frames(30);  // time to lose its speed
    const Vec3 held = agent->GetTransform().Position();
    Frames(30);
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), held), 1e-3f);
    EXPECT_EQ(glm::length(agent->Velocity()), 0.0f);
    // This tells a stopped agent from one that has arrived: arrival drops the path, stopping keeps
    // it for later.
    EXPECT_TRUE(agent->HasPath());
    EXPECT_GT(agent->RemainingDistance(), 1.0f);

    agent->isStopped = false;
    EXPECT_LT(RunUntil([&] { return Arrived(*agent); }, kPatience), kPatience);
}

TEST_F(NavAgent, CrowdStep_FrozenAtGameSpeedZero_ClampedOnLongFrame) {
    OpenField();
    NavMeshAgent* agent = AddAgent(Vec3(15, 0, -15));
    agent->SetDestination(Vec3(15, 0, 15));
    Frames(90);  // at full speed by now

    // With no game time passing the crowd must not step at all, so the positions are compared
    // exactly.
    engine.time.timeScale = 0;
    const Vec3 frozen = agent->GetTransform().Position();
    Frames(20);
    EXPECT_EQ(agent->GetTransform().Position(), frozen);

    engine.time.timeScale = 1;
    const Vec3 before = agent->GetTransform().Position();
    FrameOf(0.3);  // the game clock counts 0.3 s; the crowd steps at most 0.1 s of it
    const float moved = glm::distance(agent->GetTransform().Position(), before);
    // The lower bound shows that the agent really moved: 0.2 m within 0.1 s is more than 2 m/s.
    // The upper bound is one clamped step at top speed; a step over the whole 0.3 s would go about
    // three times as far.
    EXPECT_GT(moved, 0.2f);
    EXPECT_LE(moved, agent->speed * nav.maximumStepSeconds + 0.01f);
}

}  // namespace
}  // namespace tusk
