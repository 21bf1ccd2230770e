// LookAngles: turning and clamping.
#include "kit/player/look_angles.h"

#include <algorithm>
#include <cmath>

namespace tusk {
namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped <= 0) wrapped += 360.0f;
    return wrapped - 180.0f;
}

}  // namespace

void LookAngles::Turn(Vec2 degrees, const LookLimits& limits) {
    // Turning right lowers the Euler yaw (the view looks along -Z with +Y up).
    yaw -= degrees.x;
    pitch += degrees.y;
    Clamp(limits);
}

void LookAngles::Clamp(const LookLimits& limits) {
    yaw = limits.FreeTurning() ? WrapDegrees(yaw) : std::clamp(yaw, limits.minimumX, limits.maximumX);
    pitch = std::clamp(pitch, limits.minimumY, limits.maximumY);
}

}  // namespace tusk
