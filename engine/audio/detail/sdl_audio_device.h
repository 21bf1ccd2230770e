// SdlAudioDevice: the default sound output through SDL2, calling the mixer from SDL's audio thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

namespace tusk {

class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the default output as float stereo at the mixer's rate and starts it. Returns nullptr
    // and the reason in `whyNot` when the machine has no usable sound device.
    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, std::string& whyNot);
    // Stops the audio thread before the mixer may go.
    ~SdlAudioDevice() override;

    void Advance(double) override {}
    bool IsSilent() const override { return false; }

private:
    explicit SdlAudioDevice(uint32_t deviceId) : deviceId(deviceId) {}

    uint32_t deviceId;
};

}  // namespace tusk
