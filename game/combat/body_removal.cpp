// BodyRemoval: the death sound, the hidden body and the report.
#include "game/combat/body_removal.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/mission/mission_seam.h"

namespace tusk {

// The references are held by value and looked up only after each wait, because the body or its
// sound source may be gone by then. Each step checks just its own reference, so a missing source
// or sound does not keep the body from being hidden or the mission from being told.
Routine RemoveBodyAfterDeath(Ref<GameObject> body, Ref<AudioSource> source, AudioClipName deathSound) {
    co_await WaitForSeconds{1};
    if (AudioSource* player = source.Get(); player && !deathSound.IsEmpty()) player->PlayOneShot(deathSound);
    co_await WaitForSeconds{2};
    if (GameObject* dead = body.Get()) dead->SetActive(false);
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportBodyRemoved();
}

}  // namespace tusk
