// PathAnimatorTriggers: tells the animator beside a path mover when the walker stops and sets off.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class T>
class ComponentTypeBuilder;
class Animator;
class WaypointPathMover;

// Sets `stopTrigger` when the mover on the same object pauses and `moveTrigger` when it moves on, so
// the walk clip does not play on the spot. A stopped mover (a dead animal) sets neither.
class PathAnimatorTriggers : public Component {
public:
    static void Describe(ComponentTypeBuilder<PathAnimatorTriggers>& type);

    std::string stopTrigger = "Graze";
    std::string moveTrigger = "Walk";

protected:
    void Start() override;
    void Update() override;

private:
    Ref<WaypointPathMover> mover;
    Ref<Animator> animator;
    bool wasPaused = false;
};

}  // namespace tusk
