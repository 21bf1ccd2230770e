// NavMeshSurface: its bake settings and its announcement to the navigation system.
#include "engine/nav/nav_mesh_surface.h"

#include <fmt/format.h>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_system.h"

namespace tusk {

// Turns a surface's fields into bake settings and tells the navigation system when the surface is
// enabled or disabled. The codec gives the two collection choices their text names and has to
// stand before Describe, as a specialisation must be declared before its first use. OnEnable and
// OnDisable pass the surface itself to the system, and Settings gathers the agent and voxel values
// on demand.
template <>
struct FieldCodec<NavCollectObjects> : EnumCodec<NavCollectObjects> {
    static constexpr EnumName<NavCollectObjects> names[] = {{"Children", NavCollectObjects::Children},
                                                            {"Scene", NavCollectObjects::Scene}};
};

void NavMeshSurface::Describe(ComponentTypeBuilder<NavMeshSurface>& type) {
    type.Field("collectObjects", &NavMeshSurface::collectObjects)
        .Field("maxAgents", &NavMeshSurface::maxAgents)
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("tileSize", &NavMeshSurface::tileSize)
        .Field("minRegionArea", &NavMeshSurface::minRegionArea);
}

// Built afresh from the fields on each call. Edge, merge and detail values are not set here and
// keep the defaults of NavMeshSettings.
NavMeshSettings NavMeshSurface::Settings() const {
    NavMeshSettings settings;
    settings.agentRadius = agentRadius;
    settings.agentHeight = agentHeight;
    settings.agentMaxClimb = agentMaxClimb;
    settings.agentMaxSlope = agentMaxSlope;
    settings.cellSize = cellSize;
    settings.cellHeight = cellHeight;
    settings.tileSize = tileSize;
    settings.minRegionArea = minRegionArea;
    return settings;
}

void NavMeshSurface::OnEnable() {
    if (NavSystem* system = GetEngine().GetSystem<NavSystem>()) {
        system->SurfaceEnabled(*this);
    } else {
        log::Write(fmt::format("NavMeshSurface on \"{}\" has no navigation system to bake it", GetGameObject().name));
    }
}

void NavMeshSurface::OnDisable() {
    // Without a system there is nothing to undo, so this stays silent where OnEnable logs.
    if (NavSystem* system = GetEngine().GetSystem<NavSystem>()) system->SurfaceDisabled(*this);
}

}  // namespace tusk
