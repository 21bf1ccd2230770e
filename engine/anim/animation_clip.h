// AnimationClip: keyframed motion of a model's parts (idle, walk, run, a death fall, a spinning rotor).
#pragma once

#include <string>
#include <vector>

#include "engine/anim/transform_curves.h"

namespace tusk {

struct AnimationClip {
    struct Curve {
        // The part below the animated object, by child names ("Body/Head"); "" is the object itself.
        std::string path;
        TransformCurves curves;
    };

    // What players know it by: its content file name unless the file says otherwise.
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<Curve> curves;
};

}  // namespace tusk
