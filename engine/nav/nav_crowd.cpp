// NavCrowd: our agent parameters and states over Detour's crowd.
#include "engine/nav/nav_crowd.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/nav/detail/nav_detour.h"

namespace tusk {
namespace {

// Wraps a Detour crowd that walks agents over a NavMesh. Create sets up the crowd and its
// avoidance presets, Add returns the index that the per-agent methods take, and RequestMove only
// files a request. Update does the path finding, steering and moving, so State reports a new
// target as pending until updates have worked on it. The crowd shares the mesh's query object and
// filter, and the NavMesh must outlive it.
constexpr int kAvoidanceLevels = 3;
// The longest straight path PathLength walks; past it the rest is measured as the crow flies.
constexpr int kMaxStraightPath = 256;

// Each level samples more candidate velocities around the desired one (divisions, rings, refinement depth).
void SetUpAvoidance(dtCrowd& crowd) {
    constexpr std::array<std::array<unsigned char, 3>, kAvoidanceLevels> samples{{{5, 2, 1}, {5, 2, 2}, {7, 2, 3}}};
    // Copied once from preset 0 before the loop overwrites it, so the levels differ in the three
    // sample settings alone.
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    for (int level = 0; level < kAvoidanceLevels; ++level) {
        params.adaptiveDivs = samples[level][0];
        params.adaptiveRings = samples[level][1];
        params.adaptiveDepth = samples[level][2];
        crowd.setObstacleAvoidanceParams(level, &params);
    }
}

dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.maxAcceleration;
    d.maxSpeed = p.maxSpeed;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and
    // walls, and 15 units along the path for shortcuts.
    d.collisionQueryRange = p.radius * 12.0f;
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // Quality is one above the preset index: 2 uses preset 1 with samples {5, 2, 2}, and 7 is
    // clamped to 3 and uses preset 2. At 0 the avoidance flag stays off and only separation acts.
    const int quality = std::clamp(p.avoidanceQuality, 0, kAvoidanceLevels);
    if (quality > 0) {
        d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        d.obstacleAvoidanceType = static_cast<unsigned char>(quality - 1);
    }
    return d;
}

NavMoveState ToMoveState(unsigned char target) {
    switch (target) {
        case DT_CROWDAGENT_TARGET_VALID:
            return NavMoveState::Valid;
        // These three are stages of one path search, so callers see a single Pending until it
        // succeeds or fails.
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            return NavMoveState::Pending;
        case DT_CROWDAGENT_TARGET_FAILED:
            return NavMoveState::Failed;
        default:
            return NavMoveState::None;
    }
}

}  // namespace

struct NavCrowd::Detour {
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
    };
    // Not owned; it points into the NavMesh given to Create.
    const NavMesh::Detour* mesh = nullptr;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
};

NavCrowd::NavCrowd(std::unique_ptr<Detour> detour) : detour(std::move(detour)) {}

// Defined here, where Detour is a complete type that unique_ptr can delete.
NavCrowd::~NavCrowd() = default;

Result<std::unique_ptr<NavCrowd>> NavCrowd::Create(const NavMesh& mesh, int maxAgents, float maxAgentRadius) {
    auto detour = std::make_unique<Detour>();
    detour->mesh = &mesh.Internals();
    detour->crowd.reset(dtAllocCrowd());
    if (!detour->crowd || !detour->crowd->init(maxAgents, maxAgentRadius, mesh.Internals().mesh.get()))
        return Error{"out of memory for a crowd of " + std::to_string(maxAgents) + " agents"};
    // Must follow init, which creates the presets this reads and replaces.
    SetUpAvoidance(*detour->crowd);
    return std::unique_ptr<NavCrowd>(new NavCrowd(std::move(detour)));
}

int NavCrowd::Add(const Vec3& position, const NavAgentParams& params) {
    const dtCrowdAgentParams d = ToDetour(params);
    return detour->crowd->addAgent(Floats(position), &d);
}

void NavCrowd::Remove(int agent) { detour->crowd->removeAgent(agent); }

void NavCrowd::SetParams(int agent, const NavAgentParams& params) {
    const dtCrowdAgentParams d = ToDetour(params);
    detour->crowd->updateAgentParameters(agent, &d);
}

std::optional<Vec3> NavCrowd::RequestMove(int agent, const Vec3& target, const Vec3& searchHalfExtents) {
    const NavMesh::Detour& mesh = *detour->mesh;
    dtPolyRef polygon = 0;
    float snapped[3];
    // The search also succeeds when the box holds no polygon, and then leaves polygon at 0, so
    // both are checked before snapped is used.
    if (dtStatusFailed(
            mesh.query->findNearestPoly(Floats(target), Floats(searchHalfExtents), &mesh.filter, &polygon, snapped)) ||
        polygon == 0)
        return std::nullopt;
    if (!detour->crowd->requestMoveTarget(agent, polygon, snapped)) return std::nullopt;
    return ToVec3(snapped);
}

// Dropping the target alone would leave the agent its current velocity, so Hold clears that as
// well.
void NavCrowd::Halt(int agent) {
    detour->crowd->resetMoveTarget(agent);
    Hold(agent);
}

void NavCrowd::Hold(int agent) {
    dtCrowdAgent& a = *detour->crowd->getEditableAgent(agent);
    // With no desired speed the avoidance step has no velocity to sample, so the agent keeps still.
    a.desiredSpeed = 0;
    // The actual velocity, the one chosen by avoidance and the desired one; any left over could
    // carry the agent on.
    for (float* v : {a.vel, a.nvel, a.dvel}) v[0] = v[1] = v[2] = 0;
}

void NavCrowd::Place(int agent, const Vec3& point) {
    dtCrowdAgent& a = *detour->crowd->getEditableAgent(agent);
    // Only the position changes here; the path and its corners stay as they were until the next
    // Update.
    for (int i = 0; i < 3; ++i) a.npos[i] = point[i];
}

NavAgentState NavCrowd::State(int agent) const {
    const dtCrowdAgent& a = *detour->crowd->getAgent(agent);
    NavAgentState state;
    state.position = ToVec3(a.npos);
    state.velocity = ToVec3(a.vel);
    state.move = ToMoveState(a.targetState);
    state.onMesh = a.state != DT_CROWDAGENT_STATE_INVALID;
    state.pathEnd = ToVec3(a.corridor.getTarget());
    // The corner list is short, so its last entry is the path's end only if flagged so. An empty
    // list counts as in sight, and the distance is then taken straight to pathEnd.
    state.endInSight = a.ncorners == 0 || (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END);
    Vec3 from = state.position;
    for (int i = 0; i < a.ncorners; ++i) {
        const Vec3 corner = ToVec3(&a.cornerVerts[i * 3]);
        // Adds up the legs from the agent through the corners: from (0, 0, 0) by (3, 0, 0) to (3,
        // 0, 4) gives 3 + 4 = 7. Without the end in sight, the sum stops at the last known corner.
        state.distanceToEnd += glm::distance(from, corner);
        from = corner;
    }
    if (a.ncorners == 0) state.distanceToEnd = glm::distance(state.position, state.pathEnd);
    return state;
}

// Pulls the agent's whole polygon corridor into a straight path and sums its legs. This costs more
// than the distance in State, which uses corners already found.
float NavCrowd::PathLength(int agent) const {
    const dtCrowdAgent& a = *detour->crowd->getAgent(agent);
    std::vector<float> points(kMaxStraightPath * 3);
    int count = 0;
    const dtStatus status = detour->mesh->query->findStraightPath(a.npos, a.corridor.getTarget(), a.corridor.getPath(),
                                                                  a.corridor.getPathCount(), points.data(), nullptr,
                                                                  nullptr, &count, kMaxStraightPath);
    const Vec3 end = ToVec3(a.corridor.getTarget());
    // Without a usable path the straight distance to the target stands in.
    if (dtStatusFailed(status) || count == 0) return glm::distance(ToVec3(a.npos), end);
    float length = glm::distance(ToVec3(a.npos), ToVec3(points.data()));
    for (int i = 1; i < count; ++i) length += glm::distance(ToVec3(&points[(i - 1) * 3]), ToVec3(&points[i * 3]));
    // Adds nothing when the last point is the target; when the path was cut at kMaxStraightPath
    // points, it covers the rest in a straight line.
    return length + glm::distance(ToVec3(&points[(count - 1) * 3]), end);
}

int NavCrowd::AgentCount() const {
    int count = 0;
    // Detour's agent count is the size of the pool, free slots included, so only active ones are
    // counted.
    for (int i = 0; i < detour->crowd->getAgentCount(); ++i)
        if (detour->crowd->getAgent(i)->active) ++count;
    return count;
}

void NavCrowd::Update(float seconds) { detour->crowd->update(seconds, nullptr); }

}  // namespace tusk
