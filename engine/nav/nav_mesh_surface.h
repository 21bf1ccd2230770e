// NavMeshSurface: asks for the scene's navigation mesh, baked (or read from the cache) from the marked geometry.
#pragma once

#include "engine/core/component.h"
#include "engine/nav/nav_mesh_settings.h"

namespace tusk {

template <class T>
class ComponentTypeBuilder;

// Which marked objects (NavWalkable, NavObstacle) the mesh is made from.
enum class NavCollectObjects { Children, Scene };

class NavMeshSurface : public Component {
public:
    static void Describe(ComponentTypeBuilder<NavMeshSurface>& type);

    NavCollectObjects collectObjects = NavCollectObjects::Children;
    int maxAgents = 256;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.5f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    int tileSize = 64;
    float minRegionArea = 2.0f;

    NavMeshSettings Settings() const;

protected:
    // The mesh is made in the frame after the surface is enabled, once every object has started
    // (a level switched on at start brings its geometry along).
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tusk
