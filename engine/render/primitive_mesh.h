// Primitive meshes: the unit mesh of each part shape (fits the cube -0.5..0.5), faceted or smooth. A
// faceted mesh is lit by the plane of each triangle, so its faces share their corners; a smooth one is
// lit per vertex.
#pragma once

#include "engine/render/mesh_data.h"
#include "engine/render/model_part.h"
#include "engine/render/view_culling.h"

namespace tusk {

// Coarser details have fewer facets, for parts too small on screen for them to show.
MeshData BuildPrimitiveMesh(PartShape shape, PartShading shading, PartDetail detail = PartDetail::Full);

}  // namespace tusk
