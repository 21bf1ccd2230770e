// NavMeshAgent: an object that walks the navigation mesh to a destination, moved by the scene's crowd.
//
// Arrival: once the rest of the path is no longer than stoppingDistance the agent halts — no path,
// zero velocity, RemainingDistance() ≤ stoppingDistance. With a stopping distance of 0 it halts on the
// destination itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class T>
class ComponentTypeBuilder;
class NavCrowd;
class NavMesh;
class NavSystem;

class NavMeshAgent : public Component {
public:
    static void Describe(ComponentTypeBuilder<NavMeshAgent>& type);

    float speed = 3.5f;           // metres per second
    float acceleration = 8.0f;    // metres per second, per second
    float angularSpeed = 120.0f;  // degrees per second, turning to face where it goes
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int avoidanceQuality = 2;  // 0 (none) to 3
    bool updateRotation = true;
    // Holds the agent still on its path; cleared, it walks on.
    bool isStopped = false;

    // Snaps `target` to the mesh and walks there. False when no walkable point is near it.
    // Asking again for the same point changes nothing, so a caller may ask every frame.
    bool SetDestination(const Vec3& target);
    // The snapped destination (as asked, until the agent is on a mesh).
    Vec3 Destination() const { return destination; }
    void ResetPath();
    bool PathPending() const;
    bool HasPath() const;
    // Along the path; infinite while it is unknown (pending, failed), 0 with no destination.
    float RemainingDistance() const;
    Vec3 Velocity() const;
    bool IsOnNavMesh() const { return crowdIndex >= 0; }
    // Moves the agent to the mesh point nearest `position`, dropping its path.
    bool Warp(const Vec3& position);

    // The navigation system's side: joining and leaving its crowd, and each crowd step.
    void JoinCrowd(NavCrowd& crowd, const NavMesh& mesh);
    void LeaveCrowd(NavCrowd& crowd);
    void LeftCrowd();
    void BeforeStep(NavCrowd& crowd);
    void AfterStep(NavCrowd& crowd, float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Goal { None, Waiting, Moving, Arrived, Failed };

    NavSystem* System() const;
    NavCrowd* Crowd() const;
    bool Submit(NavCrowd& crowd);
    void Arrive(NavCrowd& crowd, const Vec3& end);
    void TurnTowards(const Vec3& velocity, float seconds);

    int crowdIndex = -1;
    Goal goal = Goal::None;
    Vec3 requested{0};
    Vec3 destination{0};
    Vec3 pathEnd{0};
    bool reportedOffMesh = false;
};

}  // namespace tusk
