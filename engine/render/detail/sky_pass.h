// SkyPass: the sky behind everything — a gradient dome, the sun (or moon) with its glow, stars at night.
#pragma once

#include <memory>

#include "engine/core/result.h"
#include "engine/render/detail/instanced_quads.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/shader_program.h"

namespace tusk {

struct CameraFrame;
struct Environment;
struct RenderStats;

class SkyPass {
public:
    static Result<std::unique_ptr<SkyPass>> Create(GraphicsApi api);

    // Drawn after the opaque world, into what it left empty; blended effects come after it.
    void Draw(const Environment& environment, const CameraFrame& camera, RenderStats& stats);

private:
    SkyPass(ShaderProgram dome, ShaderProgram disc, ShaderProgram stars);

    ShaderProgram domeProgram, discProgram, starProgram;
    GpuMesh dome;
    InstancedQuads quads;  // the sun's disc and the stars
};

}  // namespace tusk
