// IDamageableHelicopter: damage, death and body removal.
#include "game/combat/i_damageable_helicopter.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_clip_name_codec.h"
#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/slider.h"
#include "game/combat/animal_chase.h"
#include "game/combat/anim_without_animator.h"
#include "game/combat/damage_amounts.h"
#include "game/combat/target_death.h"
#include "game/mission/mission_seam.h"

namespace tusk {

void IDamageableHelicopter::Describe(ComponentTypeBuilder<IDamageableHelicopter>& type) {
    type.Field("TotalHealth", &IDamageableHelicopter::TotalHealth)
        .Field("DeathSound", &IDamageableHelicopter::DeathSound)
        .Field("slider", &IDamageableHelicopter::slider);
}

void IDamageableHelicopter::Awake() {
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

// A dead soldier takes further hits on its head shape; they only set the bar again.
void IDamageableHelicopter::ApplyDamage(float damageAmt) {
    damageGet = damageAmt;
    TotalHealth = std::max(0.0f, TotalHealth - damageAmt);
    if (Slider* bar = slider.Get()) bar->SetValue(TotalHealth);
    if (!IsDead && TotalHealth <= 0) Die();
}

// The tally drops before the body's removal starts; the kill is counted after.
void IDamageableHelicopter::Die() {
    if (Animator* animator = EnemyAnimator.Get()) {
        animator->SetTrigger("Fall");
    } else if (AnimWithoutAnimator* clips = AnimWithout.Get()) {
        clips->PlayAnimationByIndex(1);
    }
    StopChasing();
    if (BoxCollider* body = EnemyCollider.Get()) body->SetEnabled(false);
    IsDead = true;
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportTargetDown();
    StartRoutine(RemoveBody());
    CountKillBy(damageGet, damage::kHeadShot);
}

void IDamageableHelicopter::StopChasing() {
    GameObject& self = GetGameObject();
    if (AnimalChase* chase = self.GetComponent<AnimalChase>()) chase->SetEnabled(false);
    if (NavMeshAgent* agent = self.GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
}

Routine IDamageableHelicopter::RemoveBody() {
    co_await LieDead(AudioS, DeathSound);
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportBodyRemoved();
    GetEngine().Destroy(&GetGameObject());
}

}  // namespace tusk
