// BodyRemoval: the steps every target's dead body goes through before it leaves the field.
#pragma once

#include "engine/audio/audio_clip_name.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace tusk {

class AudioSource;
class GameObject;

// Run by the dead target's own component: 1 s of game time, the death sound (if set) once, 2 s more,
// then the body is hidden and the mission told, so its level counts or tallies again. Hiding the
// object ends this routine once it next suspends; the report below still runs.
Routine RemoveBodyAfterDeath(Ref<GameObject> body, Ref<AudioSource> source, AudioClipName deathSound);

}  // namespace tusk
