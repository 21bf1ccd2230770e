// Collecting a scene's audio and setting the game's volume.
#include "game/shell/scene_audio.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/store/progress_store.h"
#include "game/progress/progress_keys.h"

namespace tusk {

// Gathers a scene's audio sources and one listener, and sets the game-wide volume. Collect walks
// the root objects and keeps Refs, so UnmuteAll resolves each source again and skips those that no
// longer exist. The volume functions go through the engine's AudioSystem instead and change
// nothing when there is none.
SceneAudio SceneAudio::Collect(const Scene& scene) {
    SceneAudio audio;
    std::vector<AudioSource*> found;
    for (const auto& root : scene.Roots()) {
        root->GetComponentsInChildren(found, true);
        // The first root that yields a listener wins; later roots are searched for sources only.
        if (!audio.listener) audio.listener = root->GetComponentInChildren<AudioListener>(true);
    }
    for (AudioSource* source : found) audio.sources.emplace_back(source);
    return audio;
}

void SceneAudio::UnmuteAll() const {
    for (const Ref<AudioSource>& source : sources)
        if (AudioSource* s = source.Get()) s->mute = false;
}

void SetGlobalVolume(Engine& engine, float volume) {
    if (AudioSystem* audio = engine.GetSystem<AudioSystem>()) audio->SetMasterVolume(volume);
}

void ApplyStoredSoundSetting(Engine& engine) {
    const ProgressStore& store = GameProgress(engine);
    if (!store.HasKey(progress_key::kAudioIs)) return;
    const int setting = store.GetInt(progress_key::kAudioIs);
    // 0 silences the game and 1 is full volume; another stored number leaves the current volume
    // alone.
    if (setting == 0 || setting == 1) SetGlobalVolume(engine, static_cast<float>(setting));
}

void PlayLoop(const Ref<AudioSource>& source, bool play) {
    AudioSource* loop = source.Get();
    if (!loop) return;
    if (play) {
        loop->Play();
    } else {
        loop->Stop();
    }
}

}  // namespace tusk
