// ClipRecipe: the few layers of oscillators, envelopes and filters a synthesized clip is made of.
//
// A recipe file (content/sounds/<clip name>.json) looks like
//   { "peak": 0.9,
//     "layers": [ { "wave": "noise", "duration": 0.3, "envelope": { "attack": 0.001, "decay": 0.12, "sustain": 0 },
//                   "lowPass": [6000, 800] },
//                 { "wave": "sine", "duration": 0.2, "frequency": [120, 45], "volume": 0.8 } ] }
// Curves (frequency, lowPass, highPass) are one value or several spread evenly over a layer's duration.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace tusk {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Attack and decay from the start, release before the end, in seconds; sustain is a level 0..1.
struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.01f;
};

// A periodic wobble: `rate` in Hz; `depth` 0..1 (amplitude share for tremolo, frequency share for vibrato).
struct Modulation {
    float rate = 0;
    float depth = 0;
};

struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float start = 0;     // seconds into the clip
    float duration = 0;  // seconds of one repetition
    // Hz at evenly spaced points over the duration; empty for noise.
    std::vector<float> frequency;
    Envelope envelope;
    float volume = 1;
    // Cutoffs in Hz over the duration; empty means no filter.
    std::vector<float> lowPass;
    std::vector<float> highPass;
    Modulation tremolo;
    Modulation vibrato;
    int repeatCount = 1;
    float repeatInterval = 0;  // seconds from one repetition's start to the next

    float EndSeconds() const { return start + float(repeatCount - 1) * repeatInterval + duration; }
};

struct ClipRecipe {
    std::vector<SynthLayer> layers;
    float length = 0;   // seconds; 0 means until the last layer ends
    float peak = 0.8f;  // the rendered clip is scaled so its loudest sample is this
    bool loop = false;  // the clip is meant to loop: its end flows into its start
    uint32_t seed = 1;  // noise seed, so a recipe always renders the same clip

    float LengthSeconds() const;

    // Reads a recipe; every error names `fileLabel` and the field ("layers[1].wave").
    static Result<ClipRecipe> Parse(std::string_view jsonText, const std::string& fileLabel);
};

}  // namespace tusk
