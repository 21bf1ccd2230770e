// ModelPass: the lit, fogged opaque world — the model parts, one instanced draw per mesh, then the
// terrains in chunks; what the camera cannot see is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/result.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/part_batches.h"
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
        uint64_t frame = 0;
    };

    explicit ModelPass(ShaderProgram program);
    void DrawTerrains(const RenderWorld& world, const ViewCulling& view, RenderStats& stats);
    void DrawParts(const RenderWorld& world, const ViewCulling& view, RenderStats& stats);
    const TerrainEntry* TerrainFor(const TerrainRenderer& terrain);

    ShaderProgram program;
    std::array<GpuMesh, kPartMeshCount> primitives;
    std::array<int, kPartMeshCount> primitiveTriangles{};
    PartBatches batches;
    unsigned instanceBuffer = 0;
    std::unordered_map<uint64_t, TerrainEntry> terrainMeshes;  // by the component's handle serial
    uint64_t frame = 0;
};

}  // namespace tusk
