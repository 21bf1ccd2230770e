// The steps every mode's target shares at its death: the kill count by damage amount and the time its body lies.
#pragma once

#include "engine/audio/audio_clip_name.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace tusk {

class AudioSource;

// Counts the kill on the current mission when the killing amount is exactly the body or the mode's head
// amount; any other amount counts nothing.
void CountKillBy(float damageGet, float headShotAmount);

// The body lies 3 s of game time after death, its death sound (if any) 1 s in.
Routine LieDead(Ref<AudioSource> source, AudioClipName deathSound);

}  // namespace tusk
