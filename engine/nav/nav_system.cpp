// NavSystem: mesh loading through the cache, geometry collection, and the crowd step.
#include "engine/nav/nav_system.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/detail/nav_hash.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_walkable.h"

namespace tusk {
namespace {

// Bumped whenever the baker changes what it makes from the same input, so old cache files stop matching.
constexpr uint32_t kBakeVersion = 1;

// Builds the key that names a cache file and is handed to its reader and writer. It mixes the
// baker's version, the geometry's own hash and the raw bytes of the settings, so a change in one
// of them leads to a different file and a new bake.
uint64_t CacheKey(const NavGeometry& geometry, const NavMeshSettings& settings) {
    // Hashed as bytes, so it must have no padding whose contents would change the key.
    static_assert(sizeof(NavMeshSettings) == 13 * sizeof(float), "add new settings to the key with care");
    NavHash hash;
    hash.Add(kBakeVersion);
    hash.Add(geometry.Hash());
    hash.Add(settings);
    return hash.Value();
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

NavSystem::NavSystem(std::filesystem::path cacheFolder) : cacheFolder(std::move(cacheFolder)) {}

NavSystem::~NavSystem() = default;

void NavSystem::AddGeometrySource(GeometrySource source) { sources.push_back(std::move(source)); }

void NavSystem::AddMarked(const GameObject& object, bool walkable, const Vec3& center, const Vec3& size,
                          NavGeometry& out) const {
    // Sources are asked in the order they were added and the first to return true ends the search,
    // so an object is never added by two sources or by a source and its box.
    for (const GeometrySource& source : sources)
        if (source(object, walkable, out)) return;
    // One positive side is enough: a flat 10 by 0 by 10 box is still added, while a size of 0 on
    // all sides adds nothing.
    if (size.x > 0 || size.y > 0 || size.z > 0)
        out.AddBox(object.GetTransform().LocalToWorld(), center, size, walkable);
}

NavGeometry NavSystem::CollectGeometry(const GameObject& root) const {
    NavGeometry geometry;
    std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
        // An inactive object ends the walk here, so its whole subtree is left out. A disabled
        // marker skips only its own object's geometry, and the children are still visited.
        if (!object.ActiveInHierarchy()) return;
        if (const auto* walkable = object.GetComponent<NavWalkable>(); walkable && walkable->IsEnabled())
            AddMarked(object, true, walkable->center, walkable->size, geometry);
        if (const auto* obstacle = object.GetComponent<NavObstacle>(); obstacle && obstacle->IsEnabled())
            AddMarked(object, false, obstacle->center, obstacle->size, geometry);
        for (const auto& child : object.Children()) visit(*child);
    };
    visit(root);
    return geometry;
}

// Tries the cache first and bakes on a miss. An empty cache folder skips both the read and the
// write.
Result<NavMeshData> NavSystem::ReadOrBake(const NavGeometry& geometry, const NavMeshSettings& settings,
                                          bool& fromCache) {
    const uint64_t key = CacheKey(geometry, settings);
    const std::filesystem::path file = cacheFolder / fmt::format("{:016x}.navmesh", key);
    if (!cacheFolder.empty()) {
        if (std::optional<NavMeshData> cached = NavMeshData::Read(file, key)) {
            fromCache = true;
            return std::move(*cached);
        }
    }
    fromCache = false;
    Result<NavMeshData> baked = NavMeshBuilder(settings).Bake(geometry);
    // A failed write is only logged, because the baked mesh in memory is still good and the next
    // load simply bakes again.
    if (baked && !cacheFolder.empty() && !baked.Value().Write(file, key))
        log::Write(fmt::format("The navigation mesh could not be cached in {}", cacheFolder.string()));
    return baked;
}

// Everything that can fail on the input data happens before ClearMesh, so a failed bake or mesh
// creation leaves the current mesh and crowd running. If the crowd cannot be made, the old mesh is
// already gone and the system ends up with neither.
Result<NavMeshLoadReport> NavSystem::LoadMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                                              int maxAgents) {
    const auto start = std::chrono::steady_clock::now();
    NavMeshLoadReport report;
    Result<NavMeshData> data = ReadOrBake(geometry, settings, report.fromCache);
    if (!data) return Error{data.ErrorMessage()};
    Result<std::unique_ptr<NavMesh>> loaded = NavMesh::Create(data.Value());
    if (!loaded) return Error{loaded.ErrorMessage()};
    ClearMesh();
    mesh = std::move(loaded.Value());
    // The limits have floors: maxAgents of 0 becomes 1, and the radius passed on is twice the
    // agent radius but at least 1. A radius of 0.5 gives 1, and 0.8 gives 1.6.
    Result<std::unique_ptr<NavCrowd>> made =
        NavCrowd::Create(*mesh, std::max(1, maxAgents), std::max(1.0f, settings.agentRadius * 2));
    if (!made) {
        mesh.reset();
        return Error{made.ErrorMessage()};
    }
    crowd = std::move(made.Value());
    // Agents attached before there was a mesh get their place in the crowd here, as do those that
    // ClearMesh just took out of the old one.
    ForEachAgent([this](NavMeshAgent& agent) { agent.JoinCrowd(*crowd, *mesh); });
    report.milliseconds = MillisecondsSince(start);
    report.tiles = mesh->TileCount();
    report.polygons = mesh->PolygonCount();
    log::Write(fmt::format("Navigation mesh: {} tiles, {} polygons, {} in {:.1f} ms", report.tiles, report.polygons,
                           report.fromCache ? "read from the cache" : "baked", report.milliseconds));
    return report;
}

// Agents are told first, while the crowd still exists, and the crowd goes before the mesh it was
// created on.
void NavSystem::ClearMesh() {
    ForEachAgent([](NavMeshAgent& agent) { agent.LeftCrowd(); });
    crowd.reset();
    mesh.reset();
    activeSurface.Reset();
}

void NavSystem::ForEachAgent(const std::function<void(NavMeshAgent&)>& visit) {
    std::erase_if(agents, [](const Ref<NavMeshAgent>& agent) { return !agent; });
    // Visits run over a copy, so an agent that attaches or detaches during its call cannot
    // invalidate the loop. Each reference is checked again because an earlier visit may have ended
    // a later agent.
    const std::vector<Ref<NavMeshAgent>> snapshot = agents;
    for (const Ref<NavMeshAgent>& agent : snapshot)
        if (NavMeshAgent* live = agent.Get()) visit(*live);
}

void NavSystem::BuildPendingSurface() {
    NavMeshSurface* surface = pendingSurface.Get();
    // Cleared before the build, so a surface whose mesh fails is reported once and not tried again
    // every frame.
    pendingSurface.Reset();
    if (!surface) return;
    const GameObject& object = surface->GetGameObject();
    NavGeometry geometry;
    if (surface->collectObjects == NavCollectObjects::Scene) {
        for (const auto& root : object.GetScene().Roots()) geometry.Append(CollectGeometry(*root));
    } else {
        geometry = CollectGeometry(object);
    }
    Result<NavMeshLoadReport> loaded = LoadMesh(geometry, surface->Settings(), surface->maxAgents);
    if (!loaded) {
        log::Write(fmt::format("The navigation mesh of \"{}\" was not built: {}", object.name, loaded.ErrorMessage()));
        return;
    }
    // Set only after LoadMesh, whose ClearMesh resets activeSurface. A mesh loaded directly
    // through LoadMesh therefore has no active surface, and disabling a surface does not remove
    // it.
    activeSurface = surface;
}

void NavSystem::AfterUpdate(Engine& engine) {
    if (pendingSurface) BuildPendingSurface();
    // Time above the limit is dropped, not caught up: with the default limit a frame of 0.5 s
    // moves the crowd by 0.1 s. A pending surface is built even when no time passes.
    const float seconds = std::min(engine.time.deltaTime, maximumStepSeconds);
    if (!crowd || seconds <= 0) return;
    ForEachAgent([this](NavMeshAgent& agent) { agent.BeforeStep(*crowd); });
    crowd->Update(seconds);
    ForEachAgent([this, seconds](NavMeshAgent& agent) { agent.AfterStep(*crowd, seconds); });
}

void NavSystem::SceneUnloading(Engine&, Scene&) {
    // A mesh belongs to the scene it was made for; survivors join the next scene's crowd.
    pendingSurface.Reset();
    ClearMesh();
}

void NavSystem::Attach(NavMeshAgent& agent) {
    agents.emplace_back(&agent);
    if (crowd) agent.JoinCrowd(*crowd, *mesh);
}

void NavSystem::Detach(NavMeshAgent& agent) {
    // The agent leaves the crowd while both are still alive; only then is its entry erased, along
    // with entries whose agent is gone.
    if (crowd) agent.LeaveCrowd(*crowd);
    std::erase_if(agents, [&agent](const Ref<NavMeshAgent>& a) { return !a || a.Get() == &agent; });
}

// Only one surface can wait: when several are enabled before the next AfterUpdate, the last one
// wins.
void NavSystem::SurfaceEnabled(NavMeshSurface& surface) { pendingSurface = &surface; }

void NavSystem::SurfaceDisabled(NavMeshSurface& surface) {
    if (pendingSurface.Get() == &surface) pendingSurface.Reset();
    if (activeSurface.Get() == &surface) ClearMesh();
}

}  // namespace tusk
