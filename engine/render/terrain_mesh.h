// Terrain mesh: a height field as triangles whose corners are its samples, each sample one vertex with the
// ground's smooth normal and its colour by height and slope, so light and colour run on across every edge.
#pragma once

#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/terrain_renderer.h"

namespace tusk {

// Triangles that lie one after another in the mesh's index list.
struct TerrainRange {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// A square block of cells, drawn or skipped as a whole, at one of two levels of detail.
struct TerrainChunk {
    TerrainRange full;    // every cell of the field
    // Blocks of 2 x 2 cells, for far away; along the chunk's border they keep every sample, so both
    // levels meet their neighbours' edges without cracks. The same as `full` when the chunk is too small.
    TerrainRange coarse;
    Vec3 center{0, 0, 0};  // of its bounding sphere, in the mesh's space
    float radius = 0;
};

struct TerrainMesh {
    MeshData mesh;
    float cellSize = 0;  // the larger side of one cell
    std::vector<TerrainChunk> chunks;
};

inline constexpr int kTerrainChunkCells = 8;

// Vertices in the field's local space moved by `origin`; the cell split is the height field's own.
TerrainMesh BuildTerrainMesh(const HeightField& field, const TerrainPalette& palette, Vec3 origin);

// The ground's colour at a point: `height` above the field's lowest point, `normal` its unit upward normal.
// The palette's brightness variation and earth are not in it: the terrain shader lays those over the
// ground in soft patches (see ModelPass).
Vec3 TerrainColor(const TerrainPalette& palette, float height, Vec3 normal);

}  // namespace tusk
