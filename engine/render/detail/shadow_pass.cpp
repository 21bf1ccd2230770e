// Shadow pass: one instanced draw of ground-aligned quads.
#include "engine/render/detail/shadow_pass.h"

#include <cstddef>

#include "engine/render/camera_frame.h"
#include "engine/render/detail/environment.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/instanced_quads.h"
#include "engine/render/render_stats.h"

namespace tusk {
namespace {

// Draws each shadow as a blended quad lying in the plane of its ground normal, all of them in one
// instanced call. The constructor ties the fields of ShadowInstance to the shader's attribute
// locations; Draw then sets the blend and depth state, uploads the instances as they are and draws
// them. The vertex shader fades opacity with fog, and the fragment shader rounds the quad into a
// soft disc.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 i_center;
layout(location = 1) in vec3 i_normal;
layout(location = 2) in float i_radius;
layout(location = 3) in float i_opacity;
uniform mat4 u_viewProjection;
out vec2 v_corner;
out float v_opacity;

void main() {
    vec2 offset = QuadCorner(gl_VertexID);
    vec3 n = normalize(i_normal);
    vec3 tangent = normalize(abs(n.y) > 0.9 ? cross(n, vec3(0.0, 0.0, 1.0)) : cross(n, vec3(0.0, 1.0, 0.0)));
    vec3 bitangent = cross(n, tangent);
    // Lifted a little off the ground so the faceted terrain does not cut through the disc.
    vec3 world = i_center + n * 0.04 + (tangent * offset.x + bitangent * offset.y) * i_radius;
    v_corner = offset;
    v_opacity = i_opacity * (1.0 - FogAmount(world));
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Full strength holds out to a quarter of the radius, is half gone at 0.625 and reaches zero at 1,
// so the quad's corners, at about 1.41, stay invisible.
const char* const kFragmentShader = R"(
in vec2 v_corner;
in float v_opacity;
out vec4 o_color;
uniform vec3 u_shadowColor;

void main() {
    float blob = 1.0 - smoothstep(0.25, 1.0, length(v_corner));
    o_color = vec4(u_shadowColor, v_opacity * blob);
}
)";

}  // namespace

Result<std::unique_ptr<ShadowPass>> ShadowPass::Create(GraphicsApi api) {
    // The shared GLSL goes first because the vertex shader calls functions that must be declared
    // above it.
    auto program = ShaderProgram::Build("shadow", std::string(kLightingGlsl) + kQuadGlsl + kVertexShader, kFragmentShader, api);
    if (!program) return Error{program.ErrorMessage()};
    return std::unique_ptr<ShadowPass>(new ShadowPass(std::move(program.Value())));
}

ShadowPass::ShadowPass(ShaderProgram builtProgram) : program(std::move(builtProgram)) {
    quads.AddInstanceAttribute(0, 3, sizeof(ShadowInstance), offsetof(ShadowInstance, center));
    quads.AddInstanceAttribute(1, 3, sizeof(ShadowInstance), offsetof(ShadowInstance, normal));
    quads.AddInstanceAttribute(2, 1, sizeof(ShadowInstance), offsetof(ShadowInstance, radius));
    quads.AddInstanceAttribute(3, 1, sizeof(ShadowInstance), offsetof(ShadowInstance, opacity));
}

void ShadowPass::Draw(const std::vector<ShadowInstance>& shadows, const Environment& env, const CameraFrame& camera,
                      RenderStats& stats) {
    if (shadows.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Discs are still hidden by nearer ground, but write no depth, so overlapping ones do not cut
    // each other out.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by alpha, while the zero and one factors leave the target's own alpha
    // unchanged.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    program.Use();
    SetEnvironmentUniforms(program, env, camera.position);
    program.Set("u_viewProjection", camera.viewProjection);
    // A cool dark shade, not black: shadows are lit by the sky.
    program.Set("u_shadowColor", env.groundAmbient * 0.3f);
    quads.UploadInstances(shadows.data(), shadows.size() * sizeof(ShadowInstance));
    quads.Draw(static_cast<int>(shadows.size()), stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace tusk
