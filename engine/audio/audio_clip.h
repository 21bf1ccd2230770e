// AudioClip: a named mono sound held in memory as float samples.
#pragma once

#include <string>
#include <vector>

namespace tusk {

struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    // Mono, nominally within -1..1.
    std::vector<float> samples;

    double LengthSeconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace tusk
