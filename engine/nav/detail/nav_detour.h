// The Detour objects behind NavMesh, shared by the navigation module's sources and seen nowhere else.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/nav_mesh.h"

namespace tusk {

// Query nodes for one search; enough for a path across a large outdoor level.
inline constexpr int kNavQueryNodes = 4096;

struct NavMesh::Detour {
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;
};

inline const float* Floats(const Vec3& v) { return &v.x; }
inline Vec3 ToVec3(const float* f) { return Vec3(f[0], f[1], f[2]); }

}  // namespace tusk
