// AudioDevice: where the mixer's output goes — the sound card, or nowhere at the pace of the real clock.
#pragma once

namespace tusk {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Main thread, once a frame, with the real seconds since the previous call. A sound card plays
    // on its own thread and ignores it; the silent device plays those seconds out here.
    virtual void Advance(double realSeconds) = 0;
    virtual bool IsSilent() const = 0;
};

}  // namespace tusk
