// AnimationSystem: steps animators, clip players and timelines after Update on game time, and keeps
// the clips that content refers to by name.
#pragma once

#include <vector>

#include "engine/anim/clip_library.h"
#include "engine/core/engine_system.h"
#include "engine/core/ref.h"

namespace tusk {

class AnimatedComponent;

class AnimationSystem final : public EngineSystem {
public:
    ClipLibrary& Clips() { return clips; }

    // Every enabled animated component, in the order they were enabled.
    void AfterUpdate(Engine& engine) override;

    void Attach(AnimatedComponent& component);
    void Detach(AnimatedComponent& component);

private:
    ClipLibrary clips;
    std::vector<Ref<AnimatedComponent>> animated;
};

}  // namespace tusk
