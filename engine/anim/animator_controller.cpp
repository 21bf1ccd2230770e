// AnimatorController: look-ups by name.
#include "engine/anim/animator_controller.h"

#include <algorithm>

namespace tusk {

// Linear look-ups by exact name over the controller's states and transitions. Of states that share
// a name the first wins, and the pointer returned leads into `states`, so changing that vector can
// invalidate it.
const AnimatorController::State* AnimatorController::FindState(std::string_view stateName) const {
    auto found = std::find_if(states.begin(), states.end(), [&](const State& s) { return s.name == stateName; });
    return found == states.end() ? nullptr : &*found;
}

bool AnimatorController::HasTrigger(std::string_view trigger) const {
    return std::any_of(transitions.begin(), transitions.end(),
                       [&](const Transition& t) { return t.trigger == trigger; });
}

}  // namespace tusk
