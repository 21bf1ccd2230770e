// NavMesh: tiles handed to Detour, and the nearest-point query.
#include "engine/nav/nav_mesh.h"

#include <DetourAlloc.h>

#include <cstring>

#include "engine/nav/detail/nav_detour.h"

namespace tusk {

// Turns baked tile data into a live Detour mesh with a query object on top, then answers
// nearest-point and size questions from them. Create runs in a fixed order: allocate, set up the
// tile grid, add the tiles, start the query. An error on the way returns early, and the Detour
// holder then frees whatever was built so far.
NavMesh::NavMesh(std::unique_ptr<Detour> detour) : detour(std::move(detour)) {}

// Defined here because unique_ptr needs the complete Detour type to delete it.
NavMesh::~NavMesh() = default;

Result<std::unique_ptr<NavMesh>> NavMesh::Create(const NavMeshData& data) {
    auto detour = std::make_unique<Detour>();
    detour->mesh.reset(dtAllocNavMesh());
    detour->query.reset(dtAllocNavMeshQuery());
    if (!detour->mesh || !detour->query) return Error{"out of memory for the navigation mesh"};
    dtNavMeshParams params{};
    for (int i = 0; i < 3; ++i) params.orig[i] = data.origin[i];
    params.tileWidth = data.tileWidth;
    // Detour calls a tile's extent along z its height.
    params.tileHeight = data.tileDepth;
    params.maxTiles = data.maxTiles;
    params.maxPolys = data.maxPolygonsPerTile;
    if (dtStatusFailed(detour->mesh->init(&params))) return Error{"the navigation mesh's tile grid is invalid"};
    for (const NavMeshTile& tile : data.tiles) {
        // Detour keeps the tile and frees it with its own allocator.
        auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.bytes.size()), DT_ALLOC_PERM));
        if (!bytes) return Error{"out of memory for a navigation tile"};
        std::memcpy(bytes, tile.bytes.data(), tile.bytes.size());
        if (dtStatusFailed(
                detour->mesh->addTile(bytes, static_cast<int>(tile.bytes.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // Detour takes ownership only when addTile succeeds, so a refused buffer is still ours
            // to free.
            dtFree(bytes);
            return Error{"a navigation tile is damaged or out of place"};
        }
    }
    if (dtStatusFailed(detour->query->init(detour->mesh.get(), kNavQueryNodes)))
        return Error{"out of memory for navigation queries"};
    // The constructor is private, out of reach of make_unique.
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(detour)));
}

std::optional<Vec3> NavMesh::NearestPoint(const Vec3& point, const Vec3& halfExtents) const {
    dtPolyRef polygon = 0;
    float nearest[3];
    const dtStatus status =
        detour->query->findNearestPoly(Floats(point), Floats(halfExtents), &detour->filter, &polygon, nearest);
    if (dtStatusFailed(status) || polygon == 0) return std::nullopt;
    // Detour may answer with a polygon whose bounds only graze the box; the point itself must lie in it.
    const Vec3 found = ToVec3(nearest);
    // Checked per axis with a small allowance for rounding: with a half extent of 1, a point
    // 1.0005 away passes and one 1.2 away is refused.
    if (glm::any(glm::greaterThan(glm::abs(found - point), halfExtents + Vec3(1e-3f)))) return std::nullopt;
    return found;
}

int NavMesh::TileCount() const {
    const dtNavMesh& mesh = *detour->mesh;
    int count = 0;
    // Walks all tile slots; one without a header holds no tile.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) ++count;
    return count;
}

int NavMesh::PolygonCount() const {
    const dtNavMesh& mesh = *detour->mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

}  // namespace tusk
