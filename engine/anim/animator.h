// Animator: plays the clip of its controller's current state and changes state on named triggers ("Dead", "Fall").
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animated_component.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_mixer.h"

namespace tusk {

template <class T>
class ComponentTypeBuilder;

class Animator : public AnimatedComponent {
public:
    static void Describe(ComponentTypeBuilder<Animator>& type);

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    // Stays set until a transition takes it (in the next step) or it is reset. A trigger the
    // controller does not know is logged and ignored.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // Jumps to a state at once, without a trigger; false when there is none of that name.
    bool Play(std::string_view state);
    // Empty until the first step enters the default state.
    const std::string& CurrentState() const { return state; }

    void Advance(float gameSeconds) override;

private:
    void Enter(const AnimatorController::State& next, float fadeSeconds);
    void TakeTransition();

    std::vector<std::string> triggers;
    std::string state;
    ClipMixer mixer;
};

}  // namespace tusk
