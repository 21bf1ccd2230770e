// NavCrowd: agents steered together over a navigation mesh — paths, avoidance and separation.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace tusk {

class NavMesh;

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 8.0f;
    // 0 steers straight through other agents (separation only); 1 to 3 sample more velocities to avoid them.
    int avoidanceQuality = 2;
};

enum class NavMoveState { None, Pending, Valid, Failed };

struct NavAgentState {
    Vec3 position{0};
    Vec3 velocity{0};
    NavMoveState move = NavMoveState::None;
    bool onMesh = false;
    // The end of the path is among the next few corners; distanceToEnd is then exact.
    bool endInSight = false;
    float distanceToEnd = 0;
    // Where the path ends: the destination, or its nearest reachable point.
    Vec3 pathEnd{0};
};

class NavCrowd {
public:
    static Result<std::unique_ptr<NavCrowd>> Create(const NavMesh& mesh, int maxAgents, float maxAgentRadius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // The agent's index, or -1 when the crowd is full.
    int Add(const Vec3& position, const NavAgentParams& params);
    void Remove(int agent);
    void SetParams(int agent, const NavAgentParams& params);
    // Snaps `target` to the mesh within `searchHalfExtents` and sends the agent there; the snapped point,
    // or nothing when no walkable point is that close.
    std::optional<Vec3> RequestMove(int agent, const Vec3& target, const Vec3& searchHalfExtents);
    // Drops the agent's target and stands it still at once.
    void Halt(int agent);
    // Keeps a halted agent standing: neighbours may push it, but it has no velocity of its own.
    void Hold(int agent);
    // Moves the agent to a nearby point of the mesh (it is kept on the mesh in the next update).
    void Place(int agent, const Vec3& point);
    NavAgentState State(int agent) const;
    // Along the whole path to its end, not only the next corners.
    float PathLength(int agent) const;
    int AgentCount() const;

    void Update(float seconds);

    struct Detour;

private:
    explicit NavCrowd(std::unique_ptr<Detour> detour);

    std::unique_ptr<Detour> detour;
};

}  // namespace tusk
