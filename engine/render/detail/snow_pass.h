// SnowPass: falling flakes as camera-facing quads, placed and moved entirely on the GPU.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/detail/instanced_quads.h"
#include "engine/render/shader_program.h"

namespace tusk {

class SnowParticles;
struct CameraFrame;
struct Environment;
struct RenderStats;

class SnowPass {
public:
    static Result<std::unique_ptr<SnowPass>> Create(GraphicsApi api);

    // `seconds` is the game time: snow stops with the game and crawls in slow motion.
    void Draw(const std::vector<SnowParticles*>& emitters, const Environment& environment, const CameraFrame& camera,
              double seconds, RenderStats& stats);

private:
    explicit SnowPass(ShaderProgram program);

    ShaderProgram program;
    InstancedQuads quads;
};

}  // namespace tusk
