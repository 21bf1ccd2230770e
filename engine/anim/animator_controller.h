// AnimatorController: an animator's states (each playing a clip), its default state and the named
// triggers that move it from one state, or from any, to another.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace tusk {

struct AnimatorController {
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::string trigger;
        float fadeSeconds = 0;
    };

    std::string name;
    std::vector<State> states;
    std::string defaultState;
    // Looked at in order; the first that leaves the current state on a set trigger is taken.
    std::vector<Transition> transitions;

    const State* FindState(std::string_view stateName) const;
    bool HasTrigger(std::string_view trigger) const;
};

}  // namespace tusk
