// Component: enable state, routines and the engine it lives in.
#include "engine/core/component.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tusk {

// Turns changes of the enabled flag and of the object's active state into paired OnEnable and
// OnDisable calls, and hands routines to the engine's scheduler under this component as owner.
// Everything here goes through `gameObject`, which is null until AttachComponent sets it, so none
// of it works in a component's constructor.
Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

Engine& Component::GetEngine() const { return gameObject->GetEngine(); }

void Component::SetEnabled(bool enable) {
    enabled = enable;
    RefreshEnabledState();
}

bool Component::IsActiveAndEnabled() const { return enabled && gameObject->ActiveInHierarchy(); }

void Component::RefreshEnabledState() {
    if (!awoken || dying) return;
    const bool shouldBeEnabled = IsActiveAndEnabled();
    if (shouldBeEnabled == enableDelivered) return;
    // Recorded before the callback, so an OnEnable that calls SetEnabled(false) gets its OnDisable
    // at once, nested. The Start queued afterwards is then dropped by StartPending.
    enableDelivered = shouldBeEnabled;
    if (shouldBeEnabled) {
        OnEnable();
        if (!started) GetEngine().QueueStart(*this);
    } else {
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject->ActiveInHierarchy() || dying) {
        // It would be stopped at once: routines end with their object.
        log::Write(fmt::format("A routine was not started because \"{}\" is inactive", gameObject->name));
        return {};
    }
    Engine& engine = GetEngine();
    return engine.Routines().Start(this, std::move(routine), engine.time);
}

void Component::StopRoutine(RoutineHandle& handle) {
    GetEngine().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { GetEngine().Routines().StopAllOf(this); }

}  // namespace tusk
