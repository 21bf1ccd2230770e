// AnimatedComponent: a component the animation system steps after Update, on game time, while it is enabled.
#pragma once

#include "engine/core/component.h"

namespace tusk {

class AnimationSystem;

class AnimatedComponent : public Component {
public:
    // One step of `gameSeconds` of game time; there are no steps while the game speed is 0.
    virtual void Advance(float gameSeconds) = 0;

protected:
    // Subclasses that override these call them first.
    void OnEnable() override;
    void OnDisable() override;

    AnimationSystem* System() const;
};

}  // namespace tusk
