// Environment: the frame's light and air (sun, ambient, fog) from the sky look, Light and RenderSettings.
#pragma once

#include "engine/core/math.h"
#include "engine/render/sky_look.h"

namespace tusk {

class Light;
class RenderSettings;
class ShaderProgram;

struct Environment {
    const SkyLook* look = nullptr;
    Vec3 sunDirection{0, 1, 0};  // unit, from the ground toward the sun
    Vec3 sunColor{1, 1, 1};
    Vec3 skyAmbient{0.4f, 0.4f, 0.4f};
    Vec3 groundAmbient{0.2f, 0.2f, 0.2f};
    Vec3 fogColor{0.8f, 0.8f, 0.8f};
    float fogStart = 1e9f;
    float fogEnd = 2e9f;
};

// Either may be missing: then the look alone decides, with the sun high in the south-west.
// An unknown look name falls back to "day".
Environment ResolveEnvironment(const RenderSettings* settings, const Light* light);

// The uniforms of the lighting GLSL (kLightingGlsl) for a program in use.
void SetEnvironmentUniforms(ShaderProgram& program, const Environment& environment, Vec3 cameraPosition);

// GLSL shared by everything lit and fogged: ToLinear/ToDisplay, Shade(albedo, normal), ApplyFog(color, worldPos).
extern const char* const kLightingGlsl;

}  // namespace tusk
