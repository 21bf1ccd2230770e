// TimelineAsset: a scripted sequence — tracks that move objects (a camera is one more object) and switch
// them on and off over a fixed duration.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/transform_curves.h"

namespace tusk {

struct TimelineAsset {
    struct Span {
        float start = 0;
        float end = 0;
    };
    struct Track {
        // The player binds it to an object by this name (see TimelinePlayer).
        std::string name;
        TransformCurves curves;
        // With spans (ends included), the object is active during them and inactive outside; without, left as it is.
        std::vector<Span> active;
    };

    std::string name;
    float duration = 0;  // seconds
    std::vector<Track> tracks;
};

}  // namespace tusk
