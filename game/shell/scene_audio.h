// The audio of a scene that the stored sound flag ("AudioIs?") is applied to.
#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tusk {

class AudioListener;
class AudioSource;
class Engine;
class Scene;

// Taken once when a screen starts: sources created later are not part of it.
struct SceneAudio {
    std::vector<Ref<AudioSource>> sources;  // every source of the scene, active or not
    Ref<AudioListener> listener;

    static SceneAudio Collect(const Scene& scene);
    void UnmuteAll() const;
};

// The whole game's volume (the listener's): 0 silences everything, 1 is full. Does nothing on a
// build without sound.
void SetGlobalVolume(Engine& engine, float volume);

// A mission's start: the stored sound flag ("AudioIs?") sets the volume, 0 or 1; absent, it stays.
void ApplyStoredSoundSetting(Engine& engine);

// Starts or stops a background loop the scene may leave unset.
void PlayLoop(const Ref<AudioSource>& source, bool play);

}  // namespace tusk
