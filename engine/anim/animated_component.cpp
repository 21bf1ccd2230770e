// AnimatedComponent: joining and leaving the animation system.
#include "engine/anim/animated_component.h"

#include <fmt/format.h>

#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tusk {

// Ties a component's enabled state to membership in the animation system's step list: enabling
// attaches it, disabling detaches it, and in an engine without that system it is never stepped,
// with one log line per enable.
AnimationSystem* AnimatedComponent::System() const { return GetEngine().GetSystem<AnimationSystem>(); }

void AnimatedComponent::OnEnable() {
    if (AnimationSystem* system = System()) {
        system->Attach(*this);
    } else {
        log::Write(fmt::format("\"{}\" cannot animate: the engine has no animation system", GetGameObject().name));
    }
}

void AnimatedComponent::OnDisable() {
    if (AnimationSystem* system = System()) system->Detach(*this);
}

}  // namespace tusk
