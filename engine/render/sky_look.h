// SkyLook: a named mood for the world — sky gradient, sun or moon disc, sunlight, ambient light, stars.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace tusk {

struct SkyLook {
    std::string_view name;
    // Sky colours as shown on screen: straight up, at the horizon, and below it.
    Vec3 zenith, horizon, ground;
    Vec3 discColor;
    float discDegrees;  // angular radius of the sun (or moon) disc
    float glow;         // strength of the haze around the disc
    // Light the sun (or moon) casts, and the ambient light from the sky above and the ground below.
    Vec3 sunLight;
    Vec3 skyAmbient, groundAmbient;
    float stars;  // 0 none .. 1 a clear night
};

// The look of this name, or nullptr.
const SkyLook* FindSkyLook(std::string_view name);
const SkyLook& DefaultSkyLook();
std::vector<std::string_view> SkyLookNames();

}  // namespace tusk
