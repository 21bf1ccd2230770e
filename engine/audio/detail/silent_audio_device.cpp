// SilentAudioDevice: the mixer driven by frame time, into a scratch buffer.
#include "engine/audio/detail/silent_audio_device.h"

#include <algorithm>
#include <cmath>

namespace tusk {
namespace {
constexpr int kChunkFrames = 1024;
}

SilentAudioDevice::SilentAudioDevice(Mixer& mixer) : mixer(mixer), scratch(2 * kChunkFrames) {}

void SilentAudioDevice::Advance(double realSeconds) {
    elapsedSeconds += std::max(0.0, realSeconds);
    const int64_t due = std::llround(elapsedSeconds * mixer.OutputRate());
    // Even a frame with no time passing takes the queued commands, as a sound card soon would.
    do {
        const int frames = int(std::min<int64_t>(due - renderedFrames, kChunkFrames));
        mixer.Render(scratch.data(), frames);
        renderedFrames += frames;
    } while (renderedFrames < due);
}

}  // namespace tusk
