// The shared death steps of the game's targets.
#include "game/combat/target_death.h"

#include "engine/audio/audio_source.h"
#include "game/combat/damage_amounts.h"
#include "game/mission/mission_seam.h"

namespace tusk {

// Sorts a kill by its exact damage amount, body tested first, so a head amount equal to the body
// amount counts as a body kill; also times how long the body lies.
void CountKillBy(float damageGet, float headShotAmount) {
    MissionSeam* mission = MissionSeam::Current();
    if (!mission) return;
    if (damageGet == damage::kBodyShot) {
        mission->ReportKill(KillKind::Body, KillCounter::Target);
    } else if (damageGet == headShotAmount) {
        mission->ReportKill(KillKind::Head, KillCounter::Target);
    }
}

Routine LieDead(Ref<AudioSource> source, AudioClipName deathSound) {
    co_await WaitForSeconds{1};
    // Looked up only after the wait, since the source may be gone by then; the remaining 2 s pass
    // with or without a sound.
    if (AudioSource* s = source.Get(); s && !deathSound.IsEmpty()) s->PlayOneShot(deathSound);
    co_await WaitForSeconds{2};
}

}  // namespace tusk
