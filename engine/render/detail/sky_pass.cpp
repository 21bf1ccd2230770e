// Sky pass. The gradient is worked out per vertex of a dome, so the pixels only copy colours; the
// sun and the stars are small quads. Everything lies on the far plane and is drawn after the opaque
// world with the depth test on: only the pixels the world left empty are shaded. Below the horizon
// only the clear colour (the horizon's) shows through gaps at the edge of the world.
#include "engine/render/detail/sky_pass.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/camera_frame.h"
#include "engine/render/detail/environment.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/instanced_quads.h"
#include "engine/render/render_stats.h"

namespace tusk {
namespace {

// Draws the sky in up to three steps that share one rotation-only matrix: an opaque dome carrying
// the gradient in its vertex colours, blended star quads if the look has stars, and one quad for
// the disc and its glow. The vertex shaders output z equal to w, which the perspective divide
// turns into the farthest depth. Draw therefore relaxes the depth test for its own duration and
// puts the depth and blend state back at the end. The dome mesh is built once, in the constructor.
constexpr int kDomeSegments = 32;
// Elevations of the dome's rings in degrees: dense near the horizon, where the gradient turns.
constexpr std::array<float, 9> kRingDegrees = {-6, 0, 3, 7, 13, 22, 36, 58, 90};
// Each star's place, size and brightness are hashed from its instance index, so the same stars
// return every frame with nothing stored.
constexpr int kStarCount = 600;
// Angle from the sun's centre to the middle of the quad's edge, where the glow has fallen to zero.
constexpr float kGlowDegrees = 14;

// Both branches give u_horizon at up = 0, so the gradient has no step there. The lowest ring, at
// -6 degrees, has up of about -0.105, which is some 95 percent of the way to u_ground.
const char* const kDomeVertexShader = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewRotationProjection;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_discColor;
uniform vec3 u_sunDirection;
uniform float u_glow;
out vec3 v_color;

void main() {
    vec3 direction = normalize(a_position);
    float up = direction.y;
    vec3 sky = up >= 0.0
        ? mix(u_horizon, u_zenith, pow(smoothstep(0.0, 1.0, up), 0.55))
        : mix(u_horizon, u_ground, smoothstep(0.0, 0.12, -up));
    float toSun = max(dot(direction, u_sunDirection), 0.0);
    sky += u_discColor * u_glow * 0.22 * pow(toSun, 3.0) * (1.0 - 0.5 * max(up, 0.0));
    v_color = sky;
    gl_Position = (u_viewRotationProjection * vec4(direction, 1.0)).xyww;
}
)";

const char* const kCopyFragmentShader = R"(
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// A quad facing the camera around the sun's direction; the corner says how far from the centre.
const char* const kDiscVertexShader = R"(
uniform mat4 u_viewRotationProjection;
uniform vec3 u_sunDirection;
uniform float u_quadRadius;
out vec2 v_corner;

void main() {
    vec2 offset = QuadCorner(gl_VertexID);
    vec3 forward = normalize(u_sunDirection);
    vec3 helper = abs(forward.y) > 0.99 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0);
    vec3 side = normalize(cross(forward, helper));
    vec3 up = cross(side, forward);
    vec3 direction = forward + (side * offset.x + up * offset.y) * u_quadRadius;
    v_corner = offset;
    gl_Position = (u_viewRotationProjection * vec4(direction, 1.0)).xyww;
}
)";

// fwidth gives the change of r across one pixel, so the disc's edge is smoothed over about two
// pixels at any resolution. The colour is multiplied by alpha here because the blend function adds
// it unscaled.
const char* const kDiscFragmentShader = R"(
in vec2 v_corner;
out vec4 o_color;
uniform vec3 u_discColor;
uniform float u_discFraction;  // disc radius as a fraction of the quad's
uniform float u_glow;

void main() {
    float r = length(v_corner);
    float edge = fwidth(r);
    float disc = 1.0 - smoothstep(u_discFraction - edge, u_discFraction + edge, r);
    float glow = u_glow * 0.45 * pow(max(1.0 - r, 0.0), 3.0);
    float alpha = max(disc, glow);
    o_color = vec4(u_discColor * alpha, alpha);
}
)";

// The sine of the elevation is drawn evenly, not the angle, which spreads stars evenly over the
// sphere instead of crowding them at the zenith. Multiplying the offset by clip.w cancels the
// later divide, so a star stays 1.4 to 3.2 pixels wide whatever the field of view.
const char* const kStarVertexShader = R"(
uniform mat4 u_viewRotationProjection;
uniform vec2 u_pixelSize;  // one pixel in clip units
uniform float u_brightness;
out float v_brightness;

void main() {
    vec3 h = Hash3(float(gl_InstanceID) * 0.731);
    float azimuth = h.x * 6.2831853;
    float elevation = asin(mix(0.08, 1.0, h.y));
    vec3 direction = vec3(cos(elevation) * cos(azimuth), sin(elevation), cos(elevation) * sin(azimuth));
    vec4 clip = u_viewRotationProjection * vec4(direction, 1.0);
    float size = mix(0.7, 1.6, h.z);
    clip.xy += QuadCorner(gl_VertexID) * u_pixelSize * size * clip.w;
    clip.z = clip.w;
    v_brightness = u_brightness * mix(0.4, 1.0, fract(h.z * 7.0)) * smoothstep(0.05, 0.3, direction.y);
    gl_Position = clip;
}
)";

const char* const kStarFragmentShader = R"(
in float v_brightness;
out vec4 o_color;
void main() { o_color = vec4(vec3(1.0, 0.97, 0.9) * v_brightness, v_brightness); }
)";

MeshData BuildDome() {
    MeshData mesh;
    for (float degrees : kRingDegrees) {
        const float elevation = glm::radians(degrees);
        // The last vertex repeats the first at a full turn, giving 33 per ring, so the seam closes
        // without wrapping indices.
        for (int s = 0; s <= kDomeSegments; ++s) {
            const float azimuth = 2 * std::numbers::pi_v<float> * s / kDomeSegments;
            MeshVertex v;
            v.position = {std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                          std::cos(elevation) * std::sin(azimuth)};
            mesh.vertices.push_back(v);
        }
    }
    const uint32_t row = kDomeSegments + 1;
    for (uint32_t r = 0; r + 1 < kRingDegrees.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(kDomeSegments); ++s) {
            // For r = 0 and s = 0 the corners are 0, 1, 33 and 34: a and b on the lower ring, c
            // and d right above them.
            const uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

}  // namespace

Result<std::unique_ptr<SkyPass>> SkyPass::Create(GraphicsApi api) {
    auto dome = ShaderProgram::Build("sky dome", kDomeVertexShader, kCopyFragmentShader, api);
    if (!dome) return Error{dome.ErrorMessage()};
    auto disc = ShaderProgram::Build("sun disc", std::string(kQuadGlsl) + kDiscVertexShader, kDiscFragmentShader, api);
    if (!disc) return Error{disc.ErrorMessage()};
    auto stars = ShaderProgram::Build("stars", std::string(kQuadGlsl) + kStarVertexShader, kStarFragmentShader, api);
    if (!stars) return Error{stars.ErrorMessage()};
    return std::unique_ptr<SkyPass>(
        new SkyPass(std::move(dome.Value()), std::move(disc.Value()), std::move(stars.Value())));
}

SkyPass::SkyPass(ShaderProgram domeShader, ShaderProgram discShader, ShaderProgram starShader)
    : domeProgram(std::move(domeShader)),
      discProgram(std::move(discShader)),
      starProgram(std::move(starShader)),
      dome(BuildDome()) {}

void SkyPass::Draw(const Environment& env, const CameraFrame& camera, RenderStats& stats) {
    // The sky is infinitely far: only the camera's rotation moves it.
    const Mat4 viewRotationProjection = camera.projection * Mat4(glm::mat3(camera.view));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // the cleared depth is the far plane itself
    glDepthMask(GL_FALSE);
    // The camera sits inside the dome and sees its inner faces, so the winding must not matter.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    domeProgram.Use();
    domeProgram.Set("u_viewRotationProjection", viewRotationProjection);
    domeProgram.Set("u_zenith", env.look->zenith);
    domeProgram.Set("u_horizon", env.look->horizon);
    domeProgram.Set("u_ground", env.look->ground);
    domeProgram.Set("u_discColor", env.look->discColor);
    domeProgram.Set("u_sunDirection", env.sunDirection);
    domeProgram.Set("u_glow", env.look->glow);
    dome.Bind();
    dome.Draw();
    stats.drawCalls += 1;
    stats.triangles += dome.IndexCount() / 3;

    glEnable(GL_BLEND);
    // The shaders output colour already multiplied by alpha, hence the factor of one; the target's
    // alpha is kept.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Stars come before the disc so that its opaque centre covers those behind it.
    if (env.look->stars > 0) {
        starProgram.Use();
        starProgram.Set("u_viewRotationProjection", viewRotationProjection);
        // Clip space is 2 units wide, so a pixel of a 1920-wide view is 2/1920. The lower bound of
        // 1 prevents division by zero for an empty viewport.
        starProgram.Set("u_pixelSize", 2.0f / glm::max(camera.viewportSize, Vec2(1)));
        starProgram.Set("u_brightness", env.look->stars);
        quads.Draw(kStarCount, stats);
    }
    // The quad stands at distance 1 along the sun's direction, so its half-width is the tangent of
    // the angle, about 0.249 for 14 degrees.
    const float quadRadius = std::tan(glm::radians(kGlowDegrees));
    discProgram.Use();
    discProgram.Set("u_viewRotationProjection", viewRotationProjection);
    discProgram.Set("u_sunDirection", env.sunDirection);
    discProgram.Set("u_quadRadius", quadRadius);
    discProgram.Set("u_discColor", env.look->discColor);
    // Both radii are tangents at the same distance: a disc of 2 degrees gives 0.035 / 0.249, about
    // 0.14 of the quad.
    discProgram.Set("u_discFraction", std::tan(glm::radians(env.look->discDegrees)) / quadRadius);
    discProgram.Set("u_glow", env.look->glow);
    quads.Draw(1, stats);

    glDisable(GL_BLEND);
    // Passes drawn later would otherwise inherit the looser comparison and the disabled depth
    // writes, which would also stop glClear from resetting depth.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

}  // namespace tusk
