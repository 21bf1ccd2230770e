// RegisterNavComponents: NavMeshAgent, NavMeshSurface, NavWalkable, NavObstacle.
#include "engine/nav/register_nav_components.h"

#include "engine/content/component_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_walkable.h"

namespace tusk {

// Ties each navigation component type to the name it is registered under and to the Describe
// function that lists its fields. A new component type in this module needs its own line here to
// be registered.
void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Add<NavMeshAgent>("NavMeshAgent", &NavMeshAgent::Describe);
    registry.Add<NavMeshSurface>("NavMeshSurface", &NavMeshSurface::Describe);
    registry.Add<NavWalkable>("NavWalkable", &NavWalkable::Describe);
    registry.Add<NavObstacle>("NavObstacle", &NavObstacle::Describe);
}

}  // namespace tusk
