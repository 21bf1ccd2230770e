// AnimWithoutAnimator: numbered clips by name.
#include "game/combat/anim_without_animator.h"

#include "engine/anim/anim_content.h"
#include "engine/anim/clip_player.h"
#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace tusk {

// Start finds the clip player beside this component and plays clip 0; later callers ask for other
// clips by number. The number only selects an entry in the list, and that entry's name is what the
// clip player receives.
Ref<AnimWithoutAnimator> AnimWithoutAnimator::Instance;

void AnimWithoutAnimator::Describe(ComponentTypeBuilder<AnimWithoutAnimator>& type) {
    type.Field("animationClips", &AnimWithoutAnimator::animationClips)
        .Field("Damageable", &AnimWithoutAnimator::Damageable);
}

void AnimWithoutAnimator::Awake() { Instance = this; }

void AnimWithoutAnimator::Start() {
    // Has to come before the first play: until anim is set, a request for any number is logged and
    // dropped.
    anim = GetGameObject().GetComponent<ClipPlayer>();
    PlayAnimationByIndex(0);
}

void AnimWithoutAnimator::PlayAnimationByIndex(int index) {
    ClipPlayer* player = anim.Get();
    const std::shared_ptr<const AnimationClip> clip = At(animationClips, index);
    if (!player || !clip) {
        // One message covers all the causes, so it does not tell a missing player from a missing
        // clip.
        log::Write("Animation component, animation clips, or index out of range.");
        return;
    }
    player->Play(clip->name);
}

}  // namespace tusk
