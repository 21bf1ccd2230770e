// NavField: the ground, the wall and a surface that collects them.
#include "tests/engine/nav/nav_field.h"

#include <cmath>

#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_walkable.h"

namespace tusk {

// Builds the small world that the navigation tests walk in and steps it forward. The navigation
// system is created from the engine of the base class and the path of the cache folder, so the
// folder must stay declared before the reference to the system. Opening the scene only places the
// surface and its boxes; one more frame is needed before there is a mesh.
NavField::NavField() : nav(engine.AddSystem(std::make_unique<NavSystem>(cache.Path()))) {}

void NavField::OpenField() {
    OpenFieldScene();
    Frames(1);
}

void NavField::OpenFieldScene() {
    Open("Field", [](Scene& scene) {
        GameObject* level = scene.CreateObject("Level");
        level->AddComponent<NavMeshSurface>();
        GameObject* ground = scene.CreateObject("Ground", level);
        // The box is 0.2 m thick, so a centre at -0.1 puts its top at y = 0.
        ground->GetTransform().SetLocalPosition(Vec3(0, -0.1f, 0));
        ground->AddComponent<NavWalkable>()->size = Vec3(kHalfSize * 2, 0.2f, kHalfSize * 2);
        GameObject* wall = scene.CreateObject("Wall", level);
        // The centre is at x = (12 - 20) / 2 = -4 and the length is 12 + 20 = 32, which gives -20
        // to 12. At 2 m high and centred at y = 1, the wall stands on the ground.
        wall->GetTransform().SetLocalPosition(Vec3((kWallEnd - kHalfSize) / 2, 1, 0));
        wall->AddComponent<NavObstacle>()->size = Vec3(kWallEnd + kHalfSize, 2, 1);
    });
}

NavMeshAgent* NavField::AddAgent(const Vec3& position, float stoppingDistance) {
    GameObject* object = engine.CreateObject("Agent");
    object->GetTransform().SetPosition(position);
    auto* agent = object->AddComponent<NavMeshAgent>();
    agent->stoppingDistance = stoppingDistance;
    return agent;
}

int NavField::RunUntil(const std::function<bool()>& done, int maxFrames) {
    int frames = 0;
    // The condition is asked before a frame, so 0 comes back if it already holds. After the last
    // allowed frame it is not asked again.
    while (frames < maxFrames && !done()) {
        Frames(1);
        ++frames;
    }
    return frames;
}

// Tests a point, without the agent's radius or height; 0.5 is half the wall's thickness.
bool NavField::InsideWall(const Vec3& p) { return p.x < kWallEnd && std::abs(p.z) < 0.5f; }

}  // namespace tusk
