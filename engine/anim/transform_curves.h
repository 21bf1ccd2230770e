// TransformCurves: keyed local position, rotation and scale of one object; any of the three may be absent.
#pragma once

#include "engine/anim/key_track.h"

namespace tusk {

class Transform;

struct TransformCurves {
    KeyTrack position;
    // Euler degrees, interpolated as angles: keys 0 and 360 make a full turn (a rotor), not none.
    KeyTrack rotation;
    KeyTrack scale;

    float EndTime() const;
    // Sets the keyed parts of `target`'s local pose at `time`, `weight` of the way from what it has now.
    void Apply(Transform& target, float time, float weight = 1) const;
};

}  // namespace tusk
