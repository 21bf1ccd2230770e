// Shadow pass: one instanced draw of ground-aligned quads.
#include "engine/render/shadow_pass.h"

#include <cstddef>

#include "engine/render/camera_frame.h"
#include "engine/render/environment.h"
#include "engine/render/gl.h"
#include "engine/render/render_stats.h"

namespace tusk {
namespace {

// Draws soft round shadows on the ground, one alpha-blended quad per ShadowInstance. Create builds
// the program and the constructor records the instance layout in a vertex array; Draw then uploads
// the frame's instances and issues one instanced call of six vertices each. The vertex shader
// makes the corners from gl_VertexID, so the only vertex data is per instance. Draw blends over
// what is already in the framebuffer, so the ground has to be drawn first.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 i_center;
layout(location = 1) in vec3 i_normal;
layout(location = 2) in float i_radius;
layout(location = 3) in float i_opacity;
uniform mat4 u_viewProjection;
out vec2 v_corner;
out float v_opacity;

void main() {
    vec2 offsets[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
    vec2 offset = offsets[gl_VertexID % 6];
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

// The length of v_corner is 0 at the centre, 1 at the middle of an edge and about 1.41 at a
// corner, so the quad's corners stay transparent and a disc remains. Halfway through the fade, at
// 0.625, blob is 0.5: an instance opacity of 0.4 without fog gives an alpha of 0.2.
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
    // The lighting source goes in front because the vertex shader calls FogAmount.
    auto program = ShaderProgram::Build("shadow", std::string(kLightingGlsl) + kVertexShader, kFragmentShader, api);
    if (!program) return Error{program.ErrorMessage()};
    return std::unique_ptr<ShadowPass>(new ShadowPass(std::move(program.Value())));
}

ShadowPass::ShadowPass(ShaderProgram builtProgram) : program(std::move(builtProgram)) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &instanceBuffer);
    glBindVertexArray(vertexArray);
    // glVertexAttribPointer records the buffer bound at that moment, so this comes before the
    // attributes. Draw can then refill the same buffer without describing the layout again.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    auto attribute = [](unsigned location, int components, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance),
                              reinterpret_cast<const void*>(offset));
        // Advances once per instance, so all six vertices of a quad read the same ShadowInstance.
        glVertexAttribDivisor(location, 1);
    };
    // These locations must match the layout qualifiers in kVertexShader.
    attribute(0, 3, offsetof(ShadowInstance, center));
    attribute(1, 3, offsetof(ShadowInstance, normal));
    attribute(2, 1, offsetof(ShadowInstance, radius));
    attribute(3, 1, offsetof(ShadowInstance, opacity));
    glBindVertexArray(0);
}

ShadowPass::~ShadowPass() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &instanceBuffer);
}

void ShadowPass::Draw(const std::vector<ShadowInstance>& shadows, const Environment& env, const CameraFrame& camera,
                      RenderStats& stats) {
    if (shadows.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Depth is tested, so nearer geometry hides a shadow, but not written, so overlapping shadows
    // do not cut each other out.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by alpha, while the second pair of factors leaves the framebuffer's own alpha
    // unchanged.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    program.Use();
    SetEnvironmentUniforms(program, env, camera.position);
    program.Set("u_viewProjection", camera.viewProjection);
    // A cool dark shade, not black: shadows are lit by the sky.
    program.Set("u_shadowColor", env.groundAmbient * 0.3f);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, shadows.size() * sizeof(ShadowInstance), shadows.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<int>(shadows.size()));
    glBindVertexArray(0);
    // Put back because a mask left off would also keep glClear from clearing the depth buffer.
    // Depth testing stays on and culling stays off after this call.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++stats.drawCalls;
    stats.triangles += 2 * static_cast<int>(shadows.size());
}

}  // namespace tusk
