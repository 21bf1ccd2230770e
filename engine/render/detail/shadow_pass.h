// ShadowPass: blob shadows — soft dark discs laid on the ground under characters.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/detail/instanced_quads.h"
#include "engine/render/render_world.h"
#include "engine/render/shader_program.h"

namespace tusk {

struct CameraFrame;
struct Environment;
struct RenderStats;

class ShadowPass {
public:
    static Result<std::unique_ptr<ShadowPass>> Create(GraphicsApi api);

    void Draw(const std::vector<ShadowInstance>& shadows, const Environment& environment, const CameraFrame& camera,
              RenderStats& stats);

private:
    explicit ShadowPass(ShaderProgram program);

    ShaderProgram program;
    InstancedQuads quads;
};

}  // namespace tusk
