// IDamageable: damage, death and body removal.
#include "game/combat/i_damageable.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip_name_codec.h"
#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "game/combat/anim_without_animator.h"
#include "game/combat/damage_amounts.h"
#include "game/combat/target_death.h"
#include "game/mission/mission_seam.h"
#include "kit/path/waypoint_path_mover.h"

namespace tusk {

void IDamageable::Describe(ComponentTypeBuilder<IDamageable>& type) {
    type.Field("TotalHealth", &IDamageable::TotalHealth).Field("DeathSound", &IDamageable::DeathSound);
}

void IDamageable::Awake() {
    GameObject& self = GetGameObject();
    EnemyAnimator = self.GetComponent<Animator>();
    MyMove = self.GetComponent<WaypointPathMover>();
    AnimWithout = self.GetComponent<AnimWithoutAnimator>();
    EnemyCollider = self.GetComponent<BoxCollider>();
    AudioS = self.GetComponent<AudioSource>();
}

void IDamageable::ApplyDamage(float damageAmt) {
    damageGet = damageAmt;
    TotalHealth -= damageAmt;
    if (TotalHealth <= 0 && !IsDead) Die();
}

void IDamageable::Die() {
    if (WaypointPathMover* mover = MyMove.Get()) mover->Stop();
    if (Animator* animator = EnemyAnimator.Get()) {
        animator->SetTrigger("Dead");
    } else if (AnimWithoutAnimator* clips = AnimWithout.Get()) {
        clips->PlayAnimationByIndex(1);
    }
    CountKillBy(damageGet, damage::kHeadShot);
    // The head shape is a child and stays on: only the body stops taking shots.
    if (BoxCollider* body = EnemyCollider.Get()) body->SetEnabled(false);
    IsDead = true;
    StartRoutine(RemoveBody());
}

Routine IDamageable::RemoveBody() {
    co_await LieDead(AudioS, DeathSound);
    // Hiding the object ends this routine once it next suspends; the census below still runs.
    GetGameObject().SetActive(false);
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportBodyRemoved();
}

}  // namespace tusk
