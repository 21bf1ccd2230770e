// Mixer: voice slots, the command queue and the summing loop.
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tusk {
namespace {

// Sums up to 64 voices into one stereo buffer, with the work split between two threads. Start,
// Update and Stop only check or claim a slot and append a command; Render then takes the commands
// in order and adds each live voice to the output. The slot's state word carries news back: Start
// marks it busy, Finish frees it, and IsPlaying compares it with the handle. Volumes pass through
// a clamp that turns NaN and infinity into silence.
float Volume01(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

// Below this a voice would barely move and never end.
constexpr float kMinPitch = 0.01f;
}

Mixer::Mixer(int outputRate) : outputRate(outputRate) {
    queued.reserve(kMaxVoices * 4);
    applying.reserve(kMaxVoices * 4);
}

VoiceHandle Mixer::Start(const AudioClip& clip, const VoiceParams& params) {
    for (uint32_t slot = 0; slot < kMaxVoices; ++slot) {
        if (slotStates[slot].load(std::memory_order_acquire) & 1u) continue;
        const VoiceHandle voice{slot, nextSerial};
        // Serials wrap to 1 after 2^31 - 1, so shifting left for the busy bit loses nothing and 0
        // keeps meaning no voice.
        nextSerial = nextSerial == (UINT32_MAX >> 1) ? 1 : nextSerial + 1;
        // Marked busy before the command is queued, so the handle reads as playing at once and the
        // next Start skips this slot.
        slotStates[slot].store(Busy(voice.serial), std::memory_order_release);
        Queue({Command::Kind::Start, voice, &clip, params});
        return voice;
    }
    return {};
}

void Mixer::Update(VoiceHandle voice, const VoiceParams& params) {
    if (IsPlaying(voice)) Queue({Command::Kind::Update, voice, nullptr, params});
}

void Mixer::Stop(VoiceHandle voice) {
    if (IsPlaying(voice)) Queue({Command::Kind::Stop, voice, nullptr, {}});
}

bool Mixer::IsPlaying(VoiceHandle voice) const {
    return voice.serial != 0 && voice.slot < kMaxVoices &&
           slotStates[voice.slot].load(std::memory_order_acquire) == Busy(voice.serial);
}

int Mixer::BusyVoices() const {
    return int(std::count_if(slotStates.begin(), slotStates.end(),
                             [](const auto& state) { return state.load(std::memory_order_acquire) & 1u; }));
}

void Mixer::SetMasterVolume(float volume) { masterVolume.store(Volume01(volume), std::memory_order_relaxed); }

void Mixer::SetOutputVolume(float volume) { outputVolume.store(Volume01(volume), std::memory_order_relaxed); }

void Mixer::Queue(const Command& command) {
    std::lock_guard lock(queueMutex);
    queued.push_back(command);
}

void Mixer::ApplyQueued() {
    // Never wait on the main thread here: if it holds the queue, the commands go with the next buffer.
    if (queueMutex.try_lock()) {
        // `applying` was cleared at the end of the last call, so the main thread gets back an
        // empty list; when the lock is missed, the loop below has nothing to do.
        applying.swap(queued);
        queueMutex.unlock();
    }
    for (const Command& command : applying) Apply(command);
    applying.clear();
}

void Mixer::Apply(const Command& command) {
    Voice& voice = voices[command.voice.slot];
    switch (command.kind) {
        case Command::Kind::Start:
            voice = Voice{command.clip, command.voice.serial, 0.0, command.params};
            break;
        case Command::Kind::Update:
            // The voice may have ended, and its slot restarted, after the main thread checked it;
            // a differing serial drops the late command.
            if (voice.serial == command.voice.serial) voice.params = command.params;
            break;
        case Command::Kind::Stop:
            if (voice.serial == command.voice.serial) Finish(voice, command.voice.slot);
            break;
    }
}

void Mixer::Render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    // Comes before the pause check, so starts and stops still take effect while paused.
    ApplyQueued();
    if (IsPaused()) return;
    const float master = MasterVolume() * OutputVolume();
    for (uint32_t slot = 0; slot < kMaxVoices; ++slot) {
        if (voices[slot].serial != 0) MixVoice(voices[slot], slot, out, frames, master);
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::MixVoice(Voice& voice, uint32_t slot, float* out, int frames, float master) {
    const std::vector<float>& samples = voice.clip->samples;
    const double length = double(samples.size());
    // Clip samples to advance per output frame: a 24000 Hz clip at 48000 Hz output and pitch 1
    // steps by 0.5.
    const double step = double(voice.clip->sampleRate) / outputRate * std::max(voice.params.pitch, kMinPitch);
    const float gain = voice.params.mute ? 0.0f : voice.params.gain * master;
    for (int f = 0; f < frames; ++f) {
        if (voice.position >= length) {
            if (!voice.params.loop || samples.empty()) break;
            // Keeps the overshoot, so the loop stays in time: position 102.5 in a clip of 100
            // samples becomes 2.5.
            voice.position = std::fmod(voice.position, length);
        }
        const size_t i = size_t(voice.position);
        // The last sample blends towards the first one in a loop, and towards silence otherwise.
        const float next = i + 1 < samples.size() ? samples[i + 1] : (voice.params.loop ? samples[0] : 0.0f);
        const float value = samples[i] + (next - samples[i]) * float(voice.position - double(i));
        out[2 * f] += value * gain;
        out[2 * f + 1] += value * gain;
        voice.position += step;
    }
    // A clip that has played its last sample has ended, even if the buffer ends at the same moment.
    if (voice.position >= length && !(voice.params.loop && !samples.empty())) Finish(voice, slot);
}

void Mixer::Finish(Voice& voice, uint32_t slot) {
    // Reads the serial before the reset wipes it; serial 5 goes from 11 (busy) to 10 (free). The
    // main thread may claim the slot right away, but its Start waits in the queue, so the reset
    // below cannot erase the new voice.
    slotStates[slot].store(voice.serial << 1, std::memory_order_release);
    voice = Voice{};
}

}  // namespace tusk
