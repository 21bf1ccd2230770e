// NavMesh: a loaded navigation mesh that answers "where is the nearest walkable point".
#pragma once

#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/nav/nav_mesh_data.h"

namespace tusk {

class NavMesh {
public:
    static Result<std::unique_ptr<NavMesh>> Create(const NavMeshData& data);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest point of the mesh inside the box of `halfExtents` around `point`, or nothing.
    std::optional<Vec3> NearestPoint(const Vec3& point, const Vec3& halfExtents) const;
    int TileCount() const;
    int PolygonCount() const;

    // The library objects behind it; only the navigation module's sources see their definition.
    struct Detour;
    Detour& Internals() const { return *detour; }

private:
    explicit NavMesh(std::unique_ptr<Detour> detour);

    std::unique_ptr<Detour> detour;
};

}  // namespace tusk
