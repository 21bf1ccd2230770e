// AnimalChase: the per-frame chase and the arrival check.
#include "game/combat/animal_chase.h"

#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/combat/anim_without_animator.h"

namespace tusk {

// Each frame sends the agent to the goal's present position, then judges whether it has arrived.
// The flag hasReachedDestination carries the result between frames, so the arrival clip is asked
// for on the change to arrived and not on every frame spent there.
void AnimalChase::Describe(ComponentTypeBuilder<AnimalChase>& type) {
    type.Field("target", &AnimalChase::target);
}

void AnimalChase::Start() { agent = GetGameObject().GetComponent<NavMeshAgent>(); }

void AnimalChase::Update() {
    const GameObject* goal = target.Get();
    NavMeshAgent* walker = agent.Get();
    if (!goal || !walker) return;
    walker->SetDestination(goal->GetTransform().Position());
    // No arrival is judged while a path is still being worked out; the flag is cleared as well, so
    // the next arrival plays the clip again.
    if (walker->PathPending()) {
        hasReachedDestination = false;
        return;
    }
    if (!Arrived(*walker)) {
        hasReachedDestination = false;
        return;
    }
    if (hasReachedDestination) return;
    // Set before the clip lookup, so an object without AnimWithoutAnimator still counts as
    // arrived.
    hasReachedDestination = true;
    if (AnimWithoutAnimator* clips = GetGameObject().GetComponent<AnimWithoutAnimator>()) {
        clips->PlayAnimationByIndex(kArrivalClip);
    }
}

bool AnimalChase::Arrived(const NavMeshAgent& walker) const {
    // Being near is not enough while the agent still moves: it must have no path left or a
    // velocity of exactly zero.
    const bool halted = !walker.HasPath() || walker.Velocity() == Vec3(0);
    return walker.RemainingDistance() <= walker.stoppingDistance && halted;
}

}  // namespace tusk
