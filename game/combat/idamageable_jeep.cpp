// IdamageableJeep: death and body removal.
#include "game/combat/idamageable_jeep.h"

#include "engine/audio/audio_clip_name_codec.h"
#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "game/combat/damage_amounts.h"
#include "game/combat/target_death.h"
#include "game/mission/mission_seam.h"

namespace tusk {

void IdamageableJeep::Describe(ComponentTypeBuilder<IdamageableJeep>& type) { DescribeFields(type); }

void IdamageableJeep::Die() {
    // The bullet camera's head amount (201) kills but counts nothing here; the bullet counts its own hit.
    CountKillBy(damageGet, damage::kJeepHeadShot);
    Fall();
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
