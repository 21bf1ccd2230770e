// NavSystem: the scene's navigation mesh and the crowd that moves its agents, stepped after Update.
//
// A scene gets its mesh from an enabled NavMeshSurface (geometry of the NavWalkable and NavObstacle objects
// it collects) or from LoadMesh. Baked meshes are cached under the cache folder by a hash of their geometry
// and settings, so a scene loads its mesh from the cache after the first bake.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_settings.h"

namespace tusk {

class GameObject;
class NavCrowd;
class NavMesh;
class NavMeshAgent;
class NavMeshSurface;

struct NavMeshLoadReport {
    bool fromCache = false;
    double milliseconds = 0;  // reading or baking, plus handing the tiles to the mesh
    int tiles = 0;
    int polygons = 0;
};

class NavSystem final : public EngineSystem {
public:
    // Adds the triangles of a marked object (a terrain, a model) in world space; false when it knows
    // nothing of that object, which then falls back to its marker's box.
    using GeometrySource = std::function<bool(const GameObject& object, bool walkable, NavGeometry& out)>;

    // An empty folder bakes every time and caches nothing.
    explicit NavSystem(std::filesystem::path cacheFolder = {});
    ~NavSystem() override;

    // The crowd never steps further than this at once: a stalled frame would carry agents through walls.
    float maximumStepSeconds = 0.1f;

    void AddGeometrySource(GeometrySource source);
    // The geometry of the marked, active objects at and below `root`.
    NavGeometry CollectGeometry(const GameObject& root) const;
    // Replaces the mesh and the crowd; the agents move over to the new crowd.
    Result<NavMeshLoadReport> LoadMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                                       int maxAgents = 256);
    void ClearMesh();
    const NavMesh* Mesh() const { return mesh.get(); }
    NavCrowd* Crowd() const { return crowd.get(); }

    void AfterUpdate(Engine& engine) override;
    void SceneUnloading(Engine& engine, Scene& scene) override;

    // Agents and surfaces announce themselves while they are enabled.
    void Attach(NavMeshAgent& agent);
    void Detach(NavMeshAgent& agent);
    void SurfaceEnabled(NavMeshSurface& surface);
    void SurfaceDisabled(NavMeshSurface& surface);

private:
    void AddMarked(const GameObject& object, bool walkable, const Vec3& center, const Vec3& size,
                   NavGeometry& out) const;
    void BuildPendingSurface();
    Result<NavMeshData> ReadOrBake(const NavGeometry& geometry, const NavMeshSettings& settings, bool& fromCache);
    void ForEachAgent(const std::function<void(NavMeshAgent&)>& visit);

    std::filesystem::path cacheFolder;
    std::vector<GeometrySource> sources;
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<NavCrowd> crowd;
    std::vector<Ref<NavMeshAgent>> agents;
    Ref<NavMeshSurface> pendingSurface;
    Ref<NavMeshSurface> activeSurface;
};

}  // namespace tusk
