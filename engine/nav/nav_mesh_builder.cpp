// NavMeshBuilder: the Recast pipeline per tile (voxels, filters, regions, contours, polygons) and Detour tile data.
#include "engine/nav/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tusk {
namespace {

// Detour's 32-bit polygon references share 22 bits between the tile and the polygon within it.
constexpr int kReferenceBits = 22;
// At least 8 of the 22 bits are left for polygons: 16384 tiles of 256 polygons each is the
// extreme.
constexpr int kLargestTileBits = 14;
// Detour's own limit; dtCreateNavMeshData refuses polygons with more vertices.
constexpr int kVerticesPerPolygon = 6;
constexpr unsigned short kWalkFlag = 1;

// Each Recast type has its own free function, and the overloads pick it. BuildTile can then return
// early at any stage without leaking what it has built.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// What every tile shares; each tile adds its own bounds.
struct BakePlan {
    rcConfig config{};
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    int tilesX = 0;
    int tilesZ = 0;
    float tileWorld = 0;
    std::vector<std::vector<int>> trianglesOfTile;  // triangle indices overlapping each tile and its border
};

// Three results are told apart: bytes for a packed tile, both members empty for a tile with
// nothing to walk on, and an error that makes the whole bake fail.
struct TileOutcome {
    std::vector<unsigned char> bytes;  // empty: nothing walkable in this tile
    std::string error;
};

rcConfig MakeConfig(const NavMeshSettings& s) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    c.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    c.maxSimplificationError = s.maxEdgeError;
    c.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    c.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    c.maxVertsPerPoly = kVerticesPerPolygon;
    c.tileSize = s.tileSize;
    // The border lets a tile see the walls just outside it, so neighbouring tiles meet cleanly.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    // Recast takes 0 or at least 0.9 here; 0 turns off the extra height samples.
    c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    c.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    return c;
}

// A triangle goes to each tile that its x/z box, widened by the border, touches. With tiles of
// 19.2 and a border of 1.5, one from x 18 to 19 spans 16.5 to 20.5 and lands in tiles 0 and 1;
// without the widening, tile 1 would miss a wall inside its border.
void BinTriangles(const NavGeometry& geometry, BakePlan& plan) {
    plan.trianglesOfTile.assign(static_cast<size_t>(plan.tilesX * plan.tilesZ), {});
    const float border = static_cast<float>(plan.config.borderSize) * plan.config.cs;
    const std::vector<float>& v = geometry.Vertices();
    const std::vector<int>& t = geometry.Triangles();
    auto tileOf = [&](float coordinate, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((coordinate - origin) / plan.tileWorld)), 0, count - 1);
    };
    for (int tri = 0; tri < geometry.TriangleCount(); ++tri) {
        float minX = v[t[tri * 3] * 3], maxX = minX;
        float minZ = v[t[tri * 3] * 3 + 2], maxZ = minZ;
        for (int corner = 1; corner < 3; ++corner) {
            const int index = t[tri * 3 + corner];
            minX = std::min(minX, v[index * 3]);
            maxX = std::max(maxX, v[index * 3]);
            minZ = std::min(minZ, v[index * 3 + 2]);
            maxZ = std::max(maxZ, v[index * 3 + 2]);
        }
        const int x0 = tileOf(minX - border, plan.bmin[0], plan.tilesX);
        const int x1 = tileOf(maxX + border, plan.bmin[0], plan.tilesX);
        const int z0 = tileOf(minZ - border, plan.bmin[2], plan.tilesZ);
        const int z1 = tileOf(maxZ + border, plan.bmin[2], plan.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) plan.trianglesOfTile[z * plan.tilesX + x].push_back(tri);
    }
}

// Walkable triangles that are flat enough get the walkable area; everything else rasterises as solid.
bool RasterizeTile(rcContext& ctx, const NavGeometry& geometry, const std::vector<int>& tris, rcHeightfield& solid,
                   const rcConfig& config) {
    const std::vector<float>& v = geometry.Vertices();
    const int vertexCount = static_cast<int>(v.size() / 3);
    std::vector<int> indices;
    indices.reserve(tris.size() * 3);
    std::vector<unsigned char> areas(tris.size(), RC_NULL_AREA);
    std::vector<int> walkableIndices;
    // Remembers where each walkable triangle sits in tris. rcMarkWalkableTriangles looks only at
    // slope, so flat obstacles are kept out of its input. With tris 4, 7, 9 and 7 an obstacle, the
    // slots are 0 and 2, and walkableAreas[1] is copied to areas[2].
    std::vector<size_t> walkableSlots;
    for (size_t i = 0; i < tris.size(); ++i) {
        const int tri = tris[i];
        for (int corner = 0; corner < 3; ++corner) indices.push_back(geometry.Triangles()[tri * 3 + corner]);
        if (geometry.WalkableFlags()[tri]) {
            walkableSlots.push_back(i);
            for (int corner = 0; corner < 3; ++corner)
                walkableIndices.push_back(geometry.Triangles()[tri * 3 + corner]);
        }
    }
    std::vector<unsigned char> walkableAreas(walkableSlots.size(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, config.walkableSlopeAngle, v.data(), vertexCount, walkableIndices.data(),
                            static_cast<int>(walkableSlots.size()), walkableAreas.data());
    for (size_t i = 0; i < walkableSlots.size(); ++i) areas[walkableSlots[i]] = walkableAreas[i];
    // The last argument is the merge threshold: where spans merge and their tops lie within the
    // climb height, the walkable area wins.
    return rcRasterizeTriangles(&ctx, v.data(), vertexCount, indices.data(), areas.data(),
                                static_cast<int>(tris.size()), solid, config.walkableClimb);
}

std::vector<unsigned char> PackTile(rcPolyMesh& poly, const rcPolyMeshDetail& detail, const NavMeshSettings& settings,
                                    int tileX, int tileZ) {
    // Must come before dtCreateNavMeshData, which copies the flags into the tile.
    for (int i = 0; i < poly.npolys; ++i) poly.flags[i] = poly.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    dtNavMeshCreateParams params{};
    params.verts = poly.verts;
    params.vertCount = poly.nverts;
    params.polys = poly.polys;
    params.polyAreas = poly.areas;
    params.polyFlags = poly.flags;
    params.polyCount = poly.npolys;
    params.nvp = poly.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // In world units, unlike the cell counts of the same names in rcConfig.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = tileX;
    // Detour calls the second grid axis y; here it runs along world z.
    params.tileY = tileZ;
    // Recast took the border off these bounds while building the contours, so they are the tile's
    // own square and neighbours share an edge.
    rcVcopy(params.bmin, poly.bmin);
    rcVcopy(params.bmax, poly.bmax);
    params.cs = poly.cs;
    params.ch = poly.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    // Copied out because Detour allocated the block, and dtFree must release it.
    std::vector<unsigned char> bytes(data, data + size);
    dtFree(data);
    return bytes;
}

TileOutcome BuildTile(const NavGeometry& geometry, const BakePlan& plan, const NavMeshSettings& settings, int tileX,
                      int tileZ) {
    // Tiles are built on several threads at once: geometry and plan are only read, and everything
    // written is local.
    const std::vector<int>& tris = plan.trianglesOfTile[tileZ * plan.tilesX + tileX];
    if (tris.empty()) return {};
    rcConfig config = plan.config;
    const float border = static_cast<float>(config.borderSize) * config.cs;
    rcVcopy(config.bmin, plan.bmin);
    rcVcopy(config.bmax, plan.bmax);
    // The tile's square plus the border on each side. With the origin at 0, tile 1 runs from 19.2
    // - 1.5 = 17.7 to 38.4 + 1.5 = 39.9, which is the 74 cells of 0.3 in config.width. Tiles at
    // the far edge keep this full size too.
    config.bmin[0] += tileX * plan.tileWorld - border;
    config.bmin[2] += tileZ * plan.tileWorld - border;
    config.bmax[0] = plan.bmin[0] + (tileX + 1) * plan.tileWorld + border;
    config.bmax[2] = plan.bmin[2] + (tileZ + 1) * plan.tileWorld + border;

    rcContext ctx(false);
    const std::string where = " (tile " + std::to_string(tileX) + ", " + std::to_string(tileZ) + ")";
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch))
        return {{}, "out of memory for the voxels" + where};
    if (!RasterizeTile(ctx, geometry, tris, *solid, config)) return {{}, "triangles could not be voxelised" + where};
    // The order matters: this filter would undo the next two if it ran after them. It makes low
    // steps climbable; they then remove ledges and spaces with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, config.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, config.walkableHeight, config.walkableClimb, *solid, *compact))
        return {{}, "out of memory for the compact voxels" + where};
    // Later stages read only the compact form, so the voxels are freed early; several workers may
    // hold a tile at once.
    solid.reset();
    // Erosion comes first, so regions form only where the agent's centre fits; the distance field
    // comes next because rcBuildRegions works from it.
    if (!rcErodeWalkableArea(&ctx, config.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, config.borderSize, config.minRegionArea, config.mergeRegionArea))
        return {{}, "regions could not be built" + where};

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
        return {{}, "contours could not be built" + where};
    if (contours->nconts == 0) return {};
    RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, config.maxVertsPerPoly, *poly))
        return {{}, "polygons could not be built" + where};
    if (poly->npolys == 0) return {};
    // The detail mesh samples its heights from compact, which therefore has to live until here.
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *poly, *compact, config.detailSampleDist, config.detailSampleMaxError, *detail))
        return {{}, "the height detail could not be built" + where};
    if (poly->nverts >= 0xffff) return {{}, "too many vertices for one tile; lower tileSize" + where};
    std::vector<unsigned char> bytes = PackTile(*poly, *detail, settings, tileX, tileZ);
    if (bytes.empty()) return {{}, "the tile could not be packed" + where};
    return {std::move(bytes), {}};
}

}  // namespace

NavMeshBuilder::NavMeshBuilder(const NavMeshSettings& settings, int threads) : settings(settings), threads(threads) {}

Result<NavMeshData> NavMeshBuilder::Bake(const NavGeometry& geometry) const {
    if (geometry.Empty()) return Error{"there is no walkable geometry to bake"};
    if (settings.cellSize <= 0 || settings.cellHeight <= 0 || settings.tileSize < 8)
        return Error{"cellSize and cellHeight must be above 0 and tileSize at least 8"};
    BakePlan plan;
    plan.config = MakeConfig(settings);
    rcCalcBounds(geometry.Vertices().data(), static_cast<int>(geometry.Vertices().size() / 3), plan.bmin, plan.bmax);
    int gridWidth = 0, gridDepth = 0;
    rcCalcGridSize(plan.bmin, plan.bmax, settings.cellSize, &gridWidth, &gridDepth);
    // Rounded up so that a partly filled last tile counts: 100 cells at 64 per tile give (100 +
    // 63) / 64 = 2.
    plan.tilesX = (gridWidth + settings.tileSize - 1) / settings.tileSize;
    plan.tilesZ = (gridDepth + settings.tileSize - 1) / settings.tileSize;
    plan.tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
    const int tileCount = plan.tilesX * plan.tilesZ;
    // Bits needed to number the tiles: 5 tiles round up to 8, whose bit width is 4, giving 3. The
    // data below then allows 8 tiles and 2^19 polygons in each.
    const int tileBits = std::bit_width(std::bit_ceil(static_cast<unsigned>(tileCount))) - 1;
    if (tileBits > kLargestTileBits) return Error{"the area needs too many tiles; raise tileSize or cellSize"};
    BinTriangles(geometry, plan);

    // One slot per tile, sized up front. Each index from next goes to one worker, so no two
    // threads write the same slot.
    std::vector<TileOutcome> outcomes(static_cast<size_t>(tileCount));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < tileCount; i = next++)
            outcomes[i] = BuildTile(geometry, plan, settings, i % plan.tilesX, i / plan.tilesX);
    };
    // hardware_concurrency may return 0, hence the lower bound of 1; more workers than tiles would
    // have nothing to do.
    const int workers =
        std::clamp(threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency()), 1, tileCount);
    {
        std::vector<std::jthread> pool;
        // Starts at 1 because this thread works too. The jthreads join when pool goes out of
        // scope, so the outcomes are complete before they are read.
        for (int w = 1; w < workers; ++w) pool.emplace_back(work);
        work();
    }

    NavMeshData data;
    data.origin = Vec3(plan.bmin[0], plan.bmin[1], plan.bmin[2]);
    data.tileWidth = plan.tileWorld;
    data.tileDepth = plan.tileWorld;
    data.maxTiles = 1 << tileBits;
    data.maxPolygonsPerTile = 1 << (kReferenceBits - tileBits);
    // Walks in tile order, so the tile list and the error reported do not depend on which thread
    // finished first.
    for (int i = 0; i < tileCount; ++i) {
        if (!outcomes[i].error.empty()) return Error{outcomes[i].error};
        if (!outcomes[i].bytes.empty())
            data.tiles.push_back({i % plan.tilesX, i / plan.tilesX, std::move(outcomes[i].bytes)});
    }
    if (data.tiles.empty()) return Error{"nothing in the geometry is walkable for this agent"};
    return data;
}

}  // namespace tusk
