// AudioSystem: start-up (recipes, device choice) and the per-frame catch-up of the silent device.
#include "engine/audio/audio_system.h"

#include <fmt/format.h>

#include "engine/audio/clip_synth.h"
#include "engine/audio/detail/sdl_audio_device.h"
#include "engine/audio/detail/silent_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tusk {

// Builds the clip library from recipes and connects the mixer to a device. Clips are rendered at
// the mixer's own rate, and a bad recipe fails the whole start-up, while a missing sound card only
// leads to the silent device. A device is therefore present whenever PollEvents hands it the
// elapsed real time.
Result<std::unique_ptr<AudioSystem>> AudioSystem::Create(const std::filesystem::path& soundsFolder, bool headless) {
    Result<std::vector<AudioClip>> loaded = ClipSynth(kOutputRate).LoadFolder(soundsFolder);
    if (!loaded) return Error{loaded.ErrorMessage()};

    std::unique_ptr<AudioSystem> system(new AudioSystem());
    for (AudioClip& clip : loaded.Value()) system->AddClip(std::move(clip));
    if (!headless) {
        std::string whyNot;
        system->device = SdlAudioDevice::Open(system->mixer, whyNot);
        if (!system->device) log::Write(fmt::format("No sound device ({}); the game runs silent", whyNot));
    }
    if (!system->device) system->device = std::make_unique<SilentAudioDevice>(system->mixer);
    return system;
}

const AudioClip* AudioSystem::FindClip(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second.get();
}

bool AudioSystem::AddClip(AudioClip clip) {
    // The name is copied out before the clip is moved from. On a duplicate name the new clip is
    // dropped and the stored one stays.
    std::string name = clip.name;
    return clips.try_emplace(std::move(name), std::make_unique<AudioClip>(std::move(clip))).second;
}

void AudioSystem::PollEvents(Engine& engine) {
    const double now = engine.time.unscaledTime;
    // The first call has no earlier time to subtract, marked by -1, so it uses the frame's own
    // delta.
    const double passed = lastRealTime < 0 ? engine.time.unscaledDeltaTime : now - lastRealTime;
    lastRealTime = now;
    device->Advance(passed);
}

}  // namespace tusk
