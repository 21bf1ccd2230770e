// AnimWorld: an engine with the animation system, a small deer model and clips made in code.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_system.h"
#include "tests/engine/core/engine_fixture.h"

namespace tusk {

class AnimWorld : public EngineFixture {
protected:
    AnimWorld();

    // "Deer" with parts Body, Body/Head and Leg_FL, in a fresh scene.
    GameObject* MakeDeer();
    // A clip turning `path` about X from `fromDegrees` to `toDegrees` over `seconds`.
    static std::shared_ptr<const AnimationClip> Swing(std::string name, std::string path, float fromDegrees,
                                                      float toDegrees, float seconds, bool loop);
    // The part's local rotation about X, in degrees.
    static float PitchOf(const GameObject& part);

    AnimationSystem& animation;
};

}  // namespace tusk
