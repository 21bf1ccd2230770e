// AnimWithoutAnimator: plays a model's numbered clips on its plain clip player (for models without an animator).
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class ClipPlayer;
class GameObject;

// Clip numbers: 0 plays from the start (idle or run), 1 is the death, 2 a chasing animal's arrival.
class AnimWithoutAnimator : public Component {
public:
    static void Describe(ComponentTypeBuilder<AnimWithoutAnimator>& type);

    // The clip player created last; nothing reads it, it is kept for the scene tools.
    static Ref<AnimWithoutAnimator> Instance;

    Ref<ClipPlayer> anim;  // the clip player on this object, found at start
    std::vector<std::shared_ptr<const AnimationClip>> animationClips;
    Ref<GameObject> Damageable;

    // Plays the clip of that number by its name; an index or player that isn't there only logs a warning.
    void PlayAnimationByIndex(int index);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace tusk
