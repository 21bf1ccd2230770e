// AudioSystem: the sound output, the clip library, the listener's master volume and pause over every source.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine_system.h"
#include "engine/core/result.h"

namespace tusk {

class AudioSystem final : public EngineSystem {
public:
    static constexpr int kOutputRate = 48000;

    // Synthesizes a clip from every recipe in `soundsFolder` (fails naming each bad file and field).
    // Headless runs, and machines without a sound device, play into a silent device (the latter says
    // so in one log line): sources still play out and end on the real clock.
    static Result<std::unique_ptr<AudioSystem>> Create(const std::filesystem::path& soundsFolder, bool headless);

    // nullptr when there is no clip of that name.
    const AudioClip* FindClip(std::string_view name) const;
    // A clip made in code joins the library; false when the name is taken (a playing clip stays put).
    bool AddClip(AudioClip clip);
    int ClipCount() const { return int(clips.size()); }

    // The listener's volume over every source, 0..1 (the sound setting turns it to 0 or 1).
    void SetMasterVolume(float volume) { mixer.SetMasterVolume(volume); }
    float MasterVolume() const { return mixer.MasterVolume(); }
    // The player's volume setting, 0..1, over the master volume.
    void SetOutputVolume(float volume) { mixer.SetOutputVolume(volume); }
    float OutputVolume() const { return mixer.OutputVolume(); }
    // Holds every source where it is (game pause); new sources wait too.
    void Pause(bool paused) { mixer.SetPaused(paused); }
    bool IsPaused() const { return mixer.IsPaused(); }
    bool IsSilent() const { return device->IsSilent(); }

    Mixer& GetMixer() { return mixer; }

    // Right after the clocks advance: the silent device plays out the real time that passed, so a
    // frame's Update sees which sources have ended.
    void PollEvents(Engine& engine) override;

private:
    AudioSystem() = default;

    // Clips outlive the mixer's voices, and the device (its audio thread) stops before either goes.
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    Mixer mixer{kOutputRate};
    std::unique_ptr<AudioDevice> device;
    double lastRealTime = -1;
};

}  // namespace tusk
