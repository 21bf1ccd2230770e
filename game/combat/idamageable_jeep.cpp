// IdamageableJeep: damage with the health bar, death and body removal.
#include "game/combat/idamageable_jeep.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip_name_codec.h"
#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/slider.h"
#include "game/combat/anim_without_animator.h"
#include "game/combat/damage_amounts.h"
#include "game/combat/target_death.h"
#include "game/mission/mission_seam.h"

namespace tusk {

void IdamageableJeep::Describe(ComponentTypeBuilder<IdamageableJeep>& type) {
    type.Field("TotalHealth", &IdamageableJeep::TotalHealth)
        .Field("DeathSound", &IdamageableJeep::DeathSound)
        .Field("slider", &IdamageableJeep::slider);
}

void IdamageableJeep::Awake() {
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

// A dead soldier keeps taking hits on its head shape: the bar is set again, nothing else happens.
void IdamageableJeep::ApplyDamage(float damageAmt) {
    damageGet = damageAmt;
    TotalHealth = std::max(0.0f, TotalHealth - damageAmt);
    if (Slider* bar = slider.Get()) bar->SetValue(TotalHealth);
    if (!IsDead && TotalHealth <= 0) Die();
}

void IdamageableJeep::Die() {
    if (Animator* animator = EnemyAnimator.Get()) {
        animator->SetTrigger("Fall");
    } else if (AnimWithoutAnimator* clips = AnimWithout.Get()) {
        clips->PlayAnimationByIndex(1);
    }
    // The bullet camera's head amount (201) kills but counts nothing here; the bullet counts its own hit.
    CountKillBy(damageGet, damage::kJeepHeadShot);
    if (BoxCollider* body = EnemyCollider.Get()) body->SetEnabled(false);
    IsDead = true;
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportTargetDown();
    StartRoutine(RemoveBody());
}

Routine IdamageableJeep::RemoveBody() {
    co_await LieDead(AudioS, DeathSound);
    // Hiding the object ends this routine once it next suspends; the tally's win check below still runs.
    GetGameObject().SetActive(false);
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportBodyRemoved();
}

}  // namespace tusk
