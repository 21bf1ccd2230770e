// Mixer: the playing voices summed into interleaved stereo, fed by the main thread and run by the audio thread.
//
// The main thread starts, changes and stops voices through a short command queue; the audio thread
// takes the queue without waiting (try-lock, swap) at the top of each Render and never allocates.
// A voice's slot carries an atomic state word, so the main thread can ask whether a voice still plays.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace tusk {

struct VoiceParams {
    float gain = 1;
    float pitch = 1;  // playback speed; also raises or lowers the sound
    bool loop = false;
    bool mute = false;  // plays on in silence, so it still ends on time
};

// One started voice. Reads as stopped once the voice ends, even after its slot plays another.
struct VoiceHandle {
    uint32_t slot = 0;
    uint32_t serial = 0;  // 0: no voice
};

class Mixer {
public:
    static constexpr int kMaxVoices = 64;

    explicit Mixer(int outputRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int OutputRate() const { return outputRate; }

    // Main thread. `clip` must outlive the voice (the audio system's library clips do).
    // Returns an empty handle when every voice is busy.
    VoiceHandle Start(const AudioClip& clip, const VoiceParams& params);
    void Update(VoiceHandle voice, const VoiceParams& params);
    void Stop(VoiceHandle voice);
    // From Start until the clip has played out or the audio thread has applied the Stop.
    bool IsPlaying(VoiceHandle voice) const;
    int BusyVoices() const;

    // The listener's volume over every voice, clamped to 0..1.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume.load(std::memory_order_relaxed); }
    // The player's volume setting, clamped to 0..1, applied on top of the master volume: the sound
    // switch keeps turning the master volume to 0 or 1 without losing the player's level.
    void SetOutputVolume(float volume);
    float OutputVolume() const { return outputVolume.load(std::memory_order_relaxed); }
    // Paused voices hold their place and the output is silent.
    void SetPaused(bool paused) { this->paused.store(paused, std::memory_order_relaxed); }
    bool IsPaused() const { return paused.load(std::memory_order_relaxed); }

    // Audio thread (or the main thread for the silent device): applies the queued commands, then
    // writes `frames` frames of left/right pairs into `out`, clamped to -1..1.
    void Render(float* out, int frames);

private:
    struct Command {
        enum class Kind : uint8_t { Start, Update, Stop } kind;
        VoiceHandle voice;
        const AudioClip* clip;
        VoiceParams params;
    };
    struct Voice {
        const AudioClip* clip = nullptr;
        uint32_t serial = 0;  // 0: idle
        double position = 0;  // in clip samples
        VoiceParams params;
    };

    static uint32_t Busy(uint32_t serial) { return serial << 1 | 1u; }
    void Queue(const Command& command);
    void ApplyQueued();
    void Apply(const Command& command);
    void MixVoice(Voice& voice, uint32_t slot, float* out, int frames, float master);
    void Finish(Voice& voice, uint32_t slot);

    const int outputRate;
    uint32_t nextSerial = 1;  // main thread only

    // serial << 1 | busy. The main thread sets it when it takes a free slot, the audio thread clears
    // the busy bit when the voice ends; neither writes the word while the other owns it.
    std::array<std::atomic<uint32_t>, kMaxVoices> slotStates{};
    std::array<Voice, kMaxVoices> voices{};  // audio thread only

    std::mutex queueMutex;
    std::vector<Command> queued;    // main thread, under queueMutex
    std::vector<Command> applying;  // audio thread; swapped with `queued`, so it keeps its capacity

    std::atomic<float> masterVolume{1.0f};
    std::atomic<float> outputVolume{1.0f};
    std::atomic<bool> paused{false};
};

}  // namespace tusk
