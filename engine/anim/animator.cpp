// Animator: triggers, transitions and the state's clip.
#include "engine/anim/animator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/anim_content.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace tusk {

// Runs a state machine over the controller's named states. Triggers wait in a list until a step
// takes them. Each step enters the default state if none is entered yet, takes at most one
// transition, then advances and applies the mixer, so a trigger set before a step already shows in
// that step's pose.
void Animator::Describe(ComponentTypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!controller || !controller->HasTrigger(trigger)) {
        log::Write(fmt::format("Animator on \"{}\" has no trigger \"{}\"", GetGameObject().name, trigger));
        return;
    }
    // The list holds each name once, so setting a trigger twice before a step still causes a
    // single transition.
    if (std::find(triggers.begin(), triggers.end(), trigger) == triggers.end()) triggers.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) { std::erase(triggers, trigger); }

bool Animator::Play(std::string_view stateName) {
    const AnimatorController::State* next = controller ? controller->FindState(stateName) : nullptr;
    if (next) Enter(*next, 0);
    return next != nullptr;
}

void Animator::Enter(const AnimatorController::State& next, float fadeSeconds) {
    state = next.name;
    if (next.clip) {
        mixer.Play(next.clip, GetGameObject(), fadeSeconds);
    } else {
        // With nothing playing the parts keep their last pose, and the next state has nothing to
        // fade from.
        mixer.Stop();
    }
}

void Animator::TakeTransition() {
    for (const AnimatorController::Transition& transition : controller->transitions) {
        if (!transition.from.empty() && transition.from != state) continue;
        auto set = std::find(triggers.begin(), triggers.end(), transition.trigger);
        if (set == triggers.end()) continue;
        const AnimatorController::State* next = controller->FindState(transition.to);
        // An unknown target passes the transition over with its trigger still set, so a later
        // transition may use it.
        if (!next) continue;
        triggers.erase(set);
        Enter(*next, transition.fadeSeconds);
        return;
    }
}

void Animator::Advance(float gameSeconds) {
    if (!controller) return;
    if (state.empty()) Play(controller->defaultState);
    TakeTransition();
    const AnimatorController::State* current = controller->FindState(state);
    // Speeds multiply, and the fade runs on the scaled time too: at a combined speed of 2, a 0.2 s
    // fade ends after 0.1 s of game time.
    mixer.Advance(gameSeconds * speed * (current ? current->speed : 1));
    mixer.Apply();
}

}  // namespace tusk
