// IDamageableHelicopter: death and body removal.
#include "game/combat/i_damageable_helicopter.h"

#include "engine/audio/audio_clip_name_codec.h"
#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/ui/slider.h"
#include "game/combat/animal_chase.h"
#include "game/combat/damage_amounts.h"
#include "game/combat/target_death.h"
#include "game/mission/mission_seam.h"

namespace tusk {

// Carries a helicopter soldier from the killing hit to the removal of its body. The inherited
// ApplyDamage calls Die, which halts the pursuit, plays the fall and starts the removal routine,
// so the mission hears of one soldier twice: at death and again once the body has lain.
void IDamageableHelicopter::Describe(ComponentTypeBuilder<IDamageableHelicopter>& type) { DescribeFields(type); }

// The tally drops before the body's removal starts; the kill is counted after.
void IDamageableHelicopter::Die() {
    StopChasing();
    // Fall also sets IsDead, which keeps later hits on the head shape from running Die again.
    Fall();
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportTargetDown();
    StartRoutine(RemoveBody());
    // damageGet still holds the amount of the killing hit, since ApplyDamage stores it before
    // calling Die.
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
