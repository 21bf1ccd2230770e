// PathAnimatorTriggers: the mover's pauses as animator triggers.
#include "kit/path/path_animator_triggers.h"

#include "engine/anim/animator.h"
#include "engine/content/field_codecs.h"
#include "kit/path/waypoint_path_mover.h"

namespace tusk {

// Turns changes in the mover's pause state into animator triggers: Start looks up both components
// once, and each Update compares the state with the one remembered from the previous frame, so a
// long pause fires once.
void PathAnimatorTriggers::Describe(ComponentTypeBuilder<PathAnimatorTriggers>& type) {
    type.Field("stopTrigger", &PathAnimatorTriggers::stopTrigger)
        .Field("moveTrigger", &PathAnimatorTriggers::moveTrigger);
}

void PathAnimatorTriggers::Start() {
    mover = GetGameObject().GetComponent<WaypointPathMover>();
    animator = GetGameObject().GetComponent<Animator>();
}

void PathAnimatorTriggers::Update() {
    const WaypointPathMover* path = mover.Get();
    Animator* clips = animator.Get();
    if (!path || !clips) return;
    const bool paused = path->IsPaused();
    if (paused && !wasPaused) clips->SetTrigger(stopTrigger);
    // IsMoving is asked, not just "no longer paused", because a mover stopped during its pause
    // must not start walking.
    if (path->IsMoving() && wasPaused) clips->SetTrigger(moveTrigger);
    wasPaused = paused;
}

}  // namespace tusk
