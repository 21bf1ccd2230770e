// Snow pass: each flake's place is a hash of its index, wrapped into a box around the camera.
#include "engine/render/detail/snow_pass.h"

#include <cmath>

#include "engine/render/camera_frame.h"
#include "engine/render/detail/environment.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/instanced_quads.h"
#include "engine/render/render_stats.h"
#include "engine/render/snow_particles.h"

namespace tusk {
namespace {

// Draws falling snow as blended quads, with each flake's position worked out in the vertex shader
// from its instance index and the time, so the CPU keeps no per-flake state. Create builds the
// program once; Draw sets the GL state and the uniforms shared by the frame, then issues one
// instanced draw per emitter. The wrap in the shader keeps flakes within half of u_area of the eye
// on each axis: with an area of 20, a flake 13 ahead becomes mod(13 + 10, 20) - 10 = -7, so it
// reappears 7 behind.
const char* const kVertexShader = R"(
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec3 u_right;
uniform vec3 u_up;
uniform float u_time;
uniform float u_area;
uniform float u_fallSpeed;
uniform float u_flakeSize;
out vec2 v_corner;
out vec4 v_color;
uniform vec4 u_color;

void main() {
    vec2 offset = QuadCorner(gl_VertexID);
    float id = float(gl_InstanceID);
    vec3 seed = Hash3(id * 0.618);
    float speed = u_fallSpeed * (0.7 + 0.6 * seed.y);
    vec3 p = seed * u_area;
    p.y -= u_time * speed;
    p.x += sin(u_time * 0.9 + id) * 0.35;
    p.z += cos(u_time * 0.7 + id * 1.7) * 0.35;
    // The box of flakes travels with the camera: wrap every flake into it.
    vec3 halfBox = vec3(u_area * 0.5);
    p = u_eye + mod(p - u_eye + halfBox, vec3(u_area)) - halfBox;
    float size = u_flakeSize * (0.6 + 0.8 * seed.z);
    vec3 world = p + (u_right * offset.x + u_up * offset.y) * size;
    v_corner = offset;
    float fade = 1.0 - FogAmount(world);
    v_color = vec4(mix(u_fogColor, u_color.rgb, fade), u_color.a * (0.35 + 0.65 * fade));
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// The flake is at full alpha out to 0.4 from its centre, at half alpha at 0.7 and gone at 1.0, so
// the square corners of the quad never show.
const char* const kFragmentShader = R"(
in vec2 v_corner;
in vec4 v_color;
out vec4 o_color;

void main() {
    float round = 1.0 - smoothstep(0.4, 1.0, length(v_corner));
    o_color = vec4(v_color.rgb, v_color.a * round);
}
)";

}  // namespace

Result<std::unique_ptr<SnowPass>> SnowPass::Create(GraphicsApi api) {
    // The shared sources go in front because the vertex text uses names it does not declare
    // itself, such as QuadCorner and u_fogColor.
    auto program = ShaderProgram::Build("snow", std::string(kLightingGlsl) + kQuadGlsl + kVertexShader, kFragmentShader, api);
    if (!program) return Error{program.ErrorMessage()};
    return std::unique_ptr<SnowPass>(new SnowPass(std::move(program.Value())));
}

SnowPass::SnowPass(ShaderProgram builtProgram) : program(std::move(builtProgram)) {}

void SnowPass::Draw(const std::vector<SnowParticles*>& emitters, const Environment& env, const CameraFrame& camera,
                    double seconds, RenderStats& stats) {
    if (emitters.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Flakes are tested against the scene's depth but do not write their own; they are unsorted,
    // so a near flake's transparent rim would otherwise cut out flakes drawn later behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    SetEnvironmentUniforms(program, env, camera.position);
    program.Set("u_viewProjection", camera.viewProjection);
    program.Set("u_eye", camera.position);
    program.Set("u_right", camera.right);
    program.Set("u_up", camera.up);
    // Wrapped to keep float precision in long sessions; the hour boundary shows as one reshuffle.
    program.Set("u_time", static_cast<float>(std::fmod(seconds, 3600.0)));
    for (const SnowParticles* snow : emitters) {
        if (snow->count <= 0) continue;
        // The shader uses the area as the divisor of mod, so it must stay above zero.
        program.Set("u_area", std::max(snow->areaSize, 1.0f));
        program.Set("u_fallSpeed", snow->fallSpeed);
        program.Set("u_flakeSize", snow->flakeSize);
        program.Set("u_color", Vec4(snow->color.r, snow->color.g, snow->color.b, snow->color.a));
        quads.Draw(snow->count, stats);
    }
    // Depth writes go back on because the mask also governs glClear: left off, a later depth clear
    // would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace tusk
