// LookAngles: the yaw and pitch of a first-person view, kept within its look limits.
#pragma once

#include "engine/core/math.h"

namespace tusk {

// Degrees. Yaw turns about the up axis (positive turns left, as the transform's Euler y), pitch tilts
// the view (positive looks up). Horizontal limits of -360 and 360 (or wider) mean free turning.
struct LookLimits {
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -80;
    float maximumY = 80;

    bool FreeTurning() const { return minimumX <= -360 && maximumX >= 360; }
};

class LookAngles {
public:
    LookAngles() = default;
    LookAngles(float yaw, float pitch) : yaw(yaw), pitch(pitch) {}

    float Yaw() const { return yaw; }
    float Pitch() const { return pitch; }

    // Turns by `degrees` (x: to the right, y: up) and keeps the result within `limits`;
    // with free turning the yaw wraps into (-180, 180].
    void Turn(Vec2 degrees, const LookLimits& limits);
    // Brings angles set from outside (a new limit, a placed body) within `limits`.
    void Clamp(const LookLimits& limits);

private:
    float yaw = 0;
    float pitch = 0;
};

}  // namespace tusk
