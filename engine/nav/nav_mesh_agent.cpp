// NavMeshAgent: destination requests, arrival, and the crowd's position written back to the object.
#include "engine/nav/nav_mesh_agent.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"

namespace tusk {
namespace {

// A destination this close to the last one is the same destination.
constexpr float kSameDestination = 0.01f;
// Within this of the end the agent counts as there even with a stopping distance of 0.
constexpr float kArrivalSlack = 0.1f;
// How far from a destination (or a joining agent) the nearest walkable point is looked for.
const Vec3 kSearchHalfExtents(4.0f, 8.0f, 4.0f);
// Below this speed an agent keeps its heading.
constexpr float kTurningSpeed = 0.05f;

}  // namespace

void NavMeshAgent::Describe(ComponentTypeBuilder<NavMeshAgent>& type) {
    type.Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("avoidanceQuality", &NavMeshAgent::avoidanceQuality)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("isStopped", &NavMeshAgent::isStopped);
}

NavSystem* NavMeshAgent::System() const { return GetEngine().GetSystem<NavSystem>(); }

// Null both outside the crowd and without a navigation system, so a caller that gets a crowd back
// also knows that crowdIndex is a usable slot.
NavCrowd* NavMeshAgent::Crowd() const {
    if (crowdIndex < 0) return nullptr;
    NavSystem* system = System();
    return system ? system->Crowd() : nullptr;
}

void NavMeshAgent::OnEnable() {
    if (NavSystem* system = System()) system->Attach(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavSystem* system = System()) system->Detach(*this);
}

// Compares with the point as asked, not the snapped one, which may lie metres away. requested
// changes only when a point counts as new, so small drifts add up: steps of 0.004 give 0.004,
// 0.008, then 0.012, which passes 0.01 and asks again. After a failure the same point is tried
// afresh.
bool NavMeshAgent::SetDestination(const Vec3& target) {
    const bool sameAsBefore =
        goal != Goal::None && goal != Goal::Failed && glm::distance(target, requested) < kSameDestination;
    if (sameAsBefore) return true;
    requested = target;
    destination = target;
    // Without a crowd slot the goal stays Waiting and the answer is true; JoinCrowd submits the
    // request later, and only then can it fail.
    goal = Goal::Waiting;
    NavCrowd* crowd = Crowd();
    return crowd ? Submit(*crowd) : true;
}

// Sends requested rather than destination, so joining again after a mesh change snaps the original
// point anew.
bool NavMeshAgent::Submit(NavCrowd& crowd) {
    const std::optional<Vec3> snapped = crowd.RequestMove(crowdIndex, requested, kSearchHalfExtents);
    if (!snapped) {
        goal = Goal::Failed;
        return false;
    }
    destination = *snapped;
    goal = Goal::Moving;
    return true;
}

// The goal is cleared even outside the crowd, so a later JoinCrowd does not take the old
// destination up again.
void NavMeshAgent::ResetPath() {
    goal = Goal::None;
    if (NavCrowd* crowd = Crowd()) crowd->Halt(crowdIndex);
}

bool NavMeshAgent::PathPending() const {
    if (goal == Goal::Waiting) return true;
    NavCrowd* crowd = Crowd();
    return goal == Goal::Moving && crowd && crowd->State(crowdIndex).move == NavMoveState::Pending;
}

bool NavMeshAgent::HasPath() const {
    NavCrowd* crowd = Crowd();
    return goal == Goal::Moving && crowd && crowd->State(crowdIndex).move == NavMoveState::Valid;
}

float NavMeshAgent::RemainingDistance() const {
    constexpr float unknown = std::numeric_limits<float>::infinity();
    switch (goal) {
        case Goal::None:
            return 0;
        case Goal::Waiting:
        case Goal::Failed:
            return unknown;
        case Goal::Arrived:
            // Measured straight from where the object is now, so it grows if the object is moved
            // after arriving.
            return glm::distance(GetTransform().Position(), pathEnd);
        case Goal::Moving:
            break;
    }
    NavCrowd* crowd = Crowd();
    if (!crowd) return unknown;
    const NavAgentState state = crowd->State(crowdIndex);
    if (state.move != NavMoveState::Valid) return unknown;
    return state.endInSight ? state.distanceToEnd : crowd->PathLength(crowdIndex);
}

Vec3 NavMeshAgent::Velocity() const {
    NavCrowd* crowd = Crowd();
    if (goal != Goal::Moving || isStopped || !crowd) return Vec3(0);
    return crowd->State(crowdIndex).velocity;
}

bool NavMeshAgent::Warp(const Vec3& position) {
    NavSystem* system = System();
    const NavMesh* mesh = system ? system->Mesh() : nullptr;
    std::optional<Vec3> onMesh = mesh ? mesh->NearestPoint(position, kSearchHalfExtents) : std::nullopt;
    // With no mesh the position is taken as given; with one, a point too far from it changes
    // nothing.
    if (mesh && !onMesh) return false;
    GetTransform().SetPosition(onMesh.value_or(position));
    // Cleared before leaving and rejoining: a Moving goal would turn to Waiting in LeaveCrowd and
    // be submitted again by JoinCrowd, sending the agent off to its old destination.
    goal = Goal::None;
    if (system && system->Crowd()) {
        LeaveCrowd(*system->Crowd());
        JoinCrowd(*system->Crowd(), *mesh);
    }
    return true;
}

void NavMeshAgent::JoinCrowd(NavCrowd& crowd, const NavMesh& mesh) {
    const std::optional<Vec3> start = mesh.NearestPoint(GetTransform().Position(), kSearchHalfExtents);
    if (!start) {
        if (!reportedOffMesh)
            log::Write(fmt::format("NavMeshAgent on \"{}\" is too far from the navigation mesh", GetGameObject().name));
        reportedOffMesh = true;
        return;
    }
    crowdIndex = crowd.Add(*start, {radius, height, speed, acceleration, avoidanceQuality});
    // crowdIndex stays negative here, and the step methods then skip this agent.
    if (crowdIndex < 0) {
        log::Write(fmt::format("NavMeshAgent on \"{}\" was left out: the crowd is full", GetGameObject().name));
        return;
    }
    GetTransform().SetPosition(*start);
    // Arrived or under way before the mesh changed: walk (again) to the same destination.
    if (goal == Goal::Waiting || goal == Goal::Moving || goal == Goal::Arrived) Submit(crowd);
}

void NavMeshAgent::LeaveCrowd(NavCrowd& crowd) {
    if (crowdIndex >= 0) crowd.Remove(crowdIndex);
    LeftCrowd();
}

// Forgets the slot without calling the crowd. Moving falls back to Waiting so that the next
// JoinCrowd submits the same request; Arrived stays, and JoinCrowd submits that as well.
void NavMeshAgent::LeftCrowd() {
    crowdIndex = -1;
    if (goal == Goal::Moving) goal = Goal::Waiting;
}

void NavMeshAgent::BeforeStep(NavCrowd& crowd) {
    if (crowdIndex < 0) return;
    // Fields may change at any time; a stopped agent keeps its path with no speed to follow it.
    crowd.SetParams(crowdIndex, {radius, height, isStopped ? 0.0f : speed, acceleration, avoidanceQuality});
}

void NavMeshAgent::Arrive(NavCrowd& crowd, const Vec3& end) {
    // Any stopping distance below 0.1 puts the agent exactly on the end; with a larger one it
    // stays where it came within range.
    if (stoppingDistance < kArrivalSlack) crowd.Place(crowdIndex, end);
    crowd.Halt(crowdIndex);
    pathEnd = end;
    goal = Goal::Arrived;
}

void NavMeshAgent::AfterStep(NavCrowd& crowd, float seconds) {
    if (crowdIndex < 0) return;
    NavAgentState state = crowd.State(crowdIndex);
    if (goal == Goal::Moving && state.move == NavMoveState::Failed) goal = Goal::Failed;
    // The tolerance does not drop below 0.1: a stoppingDistance of 0 arrives at 0.1, one of 2 at
    // 2.
    const bool closeEnough = state.endInSight && state.distanceToEnd <= std::max(stoppingDistance, kArrivalSlack);
    if (goal == Goal::Moving && state.move == NavMoveState::Valid && closeEnough) {
        Arrive(crowd, state.pathEnd);
        // Arrive may have placed the agent on the end, so the state is read again; the old copy
        // would write the object back short of it.
        state = crowd.State(crowdIndex);
    }
    if (goal != Goal::Moving || isStopped) crowd.Hold(crowdIndex);
    GetTransform().SetPosition(state.position);
    if (updateRotation && goal == Goal::Moving && !isStopped) TurnTowards(state.velocity, seconds);
}

void NavMeshAgent::TurnTowards(const Vec3& velocity, float seconds) {
    // Height is left out, so only horizontal motion turns the agent.
    if (std::hypot(velocity.x, velocity.z) < kTurningSpeed) return;
    // An object looks along -Z, so heading h (about +Y) faces (-sin h, 0, -cos h).
    const float target = glm::degrees(std::atan2(-velocity.x, -velocity.z));
    const float current = GetTransform().EulerAngles().y;
    // The remainder is the short way round, within -180 to 180. From 170 to a target of -170 the
    // raw difference is -340 and the result 20; at 120 degrees per second over 0.05 seconds the
    // limit is 6, so the heading becomes 176.
    const float difference = std::remainder(target - current, 360.0f);
    const float limit = angularSpeed * seconds;
    const float heading = current + std::clamp(difference, -limit, limit);
    // Pitch and roll are reset to 0, so the agent stays upright on slopes.
    GetTransform().SetRotation(QuatFromEulerDegrees(Vec3(0, heading, 0)));
}

}  // namespace tusk
