// Environment resolution and the lighting GLSL.
#include "engine/render/detail/environment.h"

#include "engine/core/game_object.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_program.h"

namespace tusk {
namespace {

// Combines the sky look, the light and the render settings into one set of lighting values, then
// hands them to shaders. ResolveEnvironment fills in defaults for whatever is absent,
// SetEnvironmentUniforms copies the result into a program, and the GLSL below reads it under the
// same uniform names.
Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

Environment ResolveEnvironment(const RenderSettings* settings, const Light* light) {
    Environment env;
    const SkyLook* look = settings ? FindSkyLook(settings->skyLook) : nullptr;
    env.look = look ? look : &DefaultSkyLook();
    // The light's forward axis is the way its rays travel, so the direction toward the sun is its
    // negative.
    env.sunDirection = light ? -light->GetTransform().Forward() : glm::normalize(Vec3(-0.45f, 0.65f, 0.6f));
    env.sunColor = env.look->sunLight * (light ? Rgb(light->color) * light->intensity : Vec3(1));
    // The ambient tint leaves out the light's intensity: dimming the sun does not darken the
    // ambient part.
    const Vec3 ambientTint = light ? Rgb(light->ambientColor) : Vec3(1);
    env.skyAmbient = env.look->skyAmbient * ambientTint;
    env.groundAmbient = env.look->groundAmbient * ambientTint;
    env.fogColor = env.look->horizon;
    // Without fog the range keeps its defaults, which start at 1e9, so FogAmount clamps to 0 at
    // ordinary distances.
    if (settings && settings->fog) {
        if (!settings->fogFromSky) env.fogColor = Rgb(settings->fogColor);
        env.fogStart = settings->fogStart;
        // FogAmount divides by end minus start. The minimum gap keeps that above zero: start 50
        // with end 20 gives end 50.01.
        env.fogEnd = std::max(settings->fogEnd, settings->fogStart + 0.01f);
    }
    return env;
}

void SetEnvironmentUniforms(ShaderProgram& program, const Environment& env, Vec3 cameraPosition) {
    program.Set("u_sunDirection", env.sunDirection);
    program.Set("u_sunColor", env.sunColor);
    program.Set("u_skyAmbient", env.skyAmbient);
    program.Set("u_groundAmbient", env.groundAmbient);
    program.Set("u_fogColor", env.fogColor);
    // Start goes in x and end in y, as FogAmount reads them.
    program.Set("u_fogRange", Vec2(env.fogStart, env.fogEnd));
    program.Set("u_cameraPosition", cameraPosition);
}

// Colours are authored as they should look on screen; light is added up in (roughly) linear space.
// The wrapped diffuse term keeps the shadow side from going flat black: a soft, friendly terminator.
const char* const kLightingGlsl = R"(
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
uniform vec3 u_cameraPosition;

vec3 ToLinear(vec3 c) { return c * c; }
vec3 ToDisplay(vec3 c) { return sqrt(max(c, vec3(0.0))); }

vec3 Shade(vec3 albedo, vec3 normal) {
    float facing = dot(normal, u_sunDirection);
    float diffuse = clamp(facing * 0.8 + 0.2, 0.0, 1.0);
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, normal.y * 0.5 + 0.5);
    return ToDisplay(ToLinear(albedo) * (ToLinear(ambient) + ToLinear(u_sunColor) * diffuse));
}

float FogAmount(vec3 worldPosition) {
    float distanceToEye = length(worldPosition - u_cameraPosition);
    float f = clamp((distanceToEye - u_fogRange.x) / (u_fogRange.y - u_fogRange.x), 0.0, 1.0);
    return f * (2.0 - f);
}

vec3 ApplyFog(vec3 color, vec3 worldPosition) {
    return mix(color, u_fogColor, FogAmount(worldPosition));
}
)";

}  // namespace tusk
