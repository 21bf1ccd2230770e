// AnimationSystem: one pass over the animated components.
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animated_component.h"
#include "engine/core/engine.h"

namespace tusk {

void AnimationSystem::AfterUpdate(Engine& engine) {
    // At game speed 0 everything holds, triggers included: they are taken once the game runs again.
    if (engine.time.deltaTime <= 0) return;
    // A step may enable, disable or destroy others (a timeline's "stopped" listeners): walk a copy.
    const std::vector<Ref<AnimatedComponent>> snapshot = animated;
    for (const Ref<AnimatedComponent>& ref : snapshot)
        if (AnimatedComponent* component = ref.Get(); component && component->IsActiveAndEnabled())
            component->Advance(engine.time.deltaTime);
}

void AnimationSystem::Attach(AnimatedComponent& component) { animated.emplace_back(&component); }

void AnimationSystem::Detach(AnimatedComponent& component) {
    std::erase_if(animated, [&](const Ref<AnimatedComponent>& ref) { return !ref || ref.Get() == &component; });
}

}  // namespace tusk
