// NavMeshSettings: how a navigation mesh is baked — the agent it is made for and the voxel resolution.
#pragma once

#include <cstdint>

namespace tusk {

struct NavMeshSettings {
    // The agent the mesh is made for: walls are kept agentRadius away, ceilings agentHeight above.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.5f;   // highest step walked up, metres
    float agentMaxSlope = 45.0f;  // steepest walkable floor, degrees
    // Voxel size across and up. Smaller follows the ground more closely and bakes more slowly.
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    // Tiles are baked in parallel and keep each tile's polygon count small; in cells.
    int tileSize = 64;
    // Islands smaller than this many square metres are dropped; regions below the merge size join neighbours.
    float minRegionArea = 2.0f;
    float mergeRegionArea = 10.0f;
    float maxEdgeLength = 12.0f;  // metres
    float maxEdgeError = 1.3f;    // cells
    // How closely the mesh's heights follow the ground, in cells (distance) and cell heights (error).
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;

    bool operator==(const NavMeshSettings&) const = default;
};

}  // namespace tusk
