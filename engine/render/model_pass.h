// ModelPass: the lit, fogged opaque world — the model parts in one stream per shading (drawn in slices,
// each flushed to the rasterizer), then the terrains in chunks; what the camera cannot see is skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/result.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/part_stream.h"
#include "engine/render/render_world.h"
#include "engine/render/shader_program.h"
#include "engine/render/terrain_mesh.h"
#include "engine/render/terrain_renderer.h"

namespace tusk {

struct CameraFrame;
struct Environment;
struct RenderStats;

class ModelPass {
public:
    // A software rasterizer's threads start on the work set up so far only when it is flushed to them:
    // handed over in slices, the nearest parts are shaded while the farther ones are still being set up.
    static constexpr uint32_t kTrianglesPerSlice = 2000;
    // A terrain chunk whose cells span fewer pixels than this is drawn coarse: far off, the ground is
    // foreshortened and fogged, and its facets hardly show.
    static constexpr float kCoarseTerrainBelowPixels = 30;

    static Result<std::unique_ptr<ModelPass>> Create(GraphicsApi api);
    ~ModelPass();

    void Draw(const RenderWorld& world, const Environment& environment, const CameraFrame& camera,
              const ViewCulling& view, RenderStats& stats);

private:
    struct TerrainEntry {
        const HeightField* field = nullptr;  // the field the mesh was built from
        std::shared_ptr<const HeightField> keepAlive;
        TerrainPalette palette;
        Vec3 origin{0};
        GpuMesh mesh;
        std::vector<TerrainChunk> chunks;
        float cellSize = 0;
        uint64_t frame = 0;
    };

    ModelPass(ShaderProgram smooth, ShaderProgram terrain, ShaderProgram faceted);
    ShaderProgram& ProgramFor(PartShading shading);
    void DrawTerrains(const RenderWorld& world, const ViewCulling& view, RenderStats& stats);
    void DrawParts(PartShading shading, RenderStats& stats);
    const TerrainEntry* TerrainFor(const TerrainRenderer& terrain);

    ShaderProgram smoothProgram, terrainProgram, facetedProgram;
    PartStream stream;
    GpuMesh facetedParts, smoothParts;
    std::unordered_map<uint64_t, TerrainEntry> terrainMeshes;  // by the component's handle serial
    uint64_t frame = 0;
};

}  // namespace tusk
