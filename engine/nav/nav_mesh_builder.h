// NavMeshBuilder: bakes a navigation mesh from walkable and obstacle triangles, tile by tile in parallel.
#pragma once

#include "engine/core/result.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_settings.h"

namespace tusk {

class NavMeshBuilder {
public:
    // `threads` 0: one per core.
    explicit NavMeshBuilder(const NavMeshSettings& settings, int threads = 0);

    // Fails on empty geometry, on a tile that cannot be built, or when nothing at all is walkable.
    Result<NavMeshData> Bake(const NavGeometry& geometry) const;

private:
    NavMeshSettings settings;
    int threads;
};

}  // namespace tusk
