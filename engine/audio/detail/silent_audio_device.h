// SilentAudioDevice: runs the mixer on the main thread and drops its output (headless runs, no sound card).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

namespace tusk {

class SilentAudioDevice final : public AudioDevice {
public:
    explicit SilentAudioDevice(Mixer& mixer);

    // Renders every whole frame due by the total real time so far, so voices end when they would
    // on a sound card, to the sample.
    void Advance(double realSeconds) override;
    bool IsSilent() const override { return true; }

private:
    Mixer& mixer;
    double elapsedSeconds = 0;
    int64_t renderedFrames = 0;
    std::vector<float> scratch;
};

}  // namespace tusk
