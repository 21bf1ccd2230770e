// SoldierTarget: the parts' look-up, damage with the health bar, and the fall.
#include "game/combat/soldier_target.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip_name_codec.h"
#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/slider.h"
#include "game/combat/anim_without_animator.h"

namespace tusk {

// Gives both kinds of soldier their shared damage handling. Awake gathers the optional parts and
// fills the bar from the starting health; ApplyDamage then lowers both and hands over to the
// subclass's Die at zero, which relies on Fall for the visible death.
void SoldierTarget::Awake() {
    GameObject& self = GetGameObject();
    EnemyAnimator = self.GetComponent<Animator>();
    AnimWithout = self.GetComponent<AnimWithoutAnimator>();
    EnemyCollider = self.GetComponent<BoxCollider>();
    AudioS = self.GetComponent<AudioSource>();
    if (Slider* bar = slider.Get()) {
        bar->maxValue = TotalHealth;
        bar->SetValue(TotalHealth);
    }
}

void SoldierTarget::ApplyDamage(float damageAmt) {
    damageGet = damageAmt;
    // A 200 hit on 100 health leaves 0, not -100.
    TotalHealth = std::max(0.0f, TotalHealth - damageAmt);
    if (Slider* bar = slider.Get()) bar->SetValue(TotalHealth);
    // Die has to call Fall, which sets IsDead; otherwise the next hit on the head shape would run
    // the death again.
    if (!IsDead && TotalHealth <= 0) Die();
}

void SoldierTarget::Fall() {
    if (Animator* animator = EnemyAnimator.Get()) {
        animator->SetTrigger("Fall");
    } else if (AnimWithoutAnimator* clips = AnimWithout.Get()) {
        clips->PlayAnimationByIndex(1);
    }
    if (BoxCollider* body = EnemyCollider.Get()) body->SetEnabled(false);
    IsDead = true;
}

}  // namespace tusk
