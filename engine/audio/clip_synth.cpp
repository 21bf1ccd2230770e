// ClipSynth: oscillators, filters and envelopes summed layer by layer into a clip.
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <span>
#include <sstream>

#include <fmt/format.h>

namespace tusk {
namespace {

// Turns recipe files into normalized mono clips. LoadFolder runs LoadFile on each recipe, which
// parses it and calls Render. Render adds each repetition of each layer into one buffer through
// AddLayer, where a sample passes from oscillator through filters to envelope, tremolo and volume.
// Loop folding comes next and peak scaling last, since folding changes the levels. One noise
// source serves the whole clip, so the order of layers affects the noise they get.
constexpr double kTwoPi = 2 * std::numbers::pi;
// A looping clip's end is blended into its start over this long, so the seam does not click.
constexpr float kLoopCrossfadeSeconds = 0.1f;

// Small and deterministic: the same recipe always renders the same noise.
class NoiseSource {
public:
    // Seed 0 gives state 1. The shifts and xors in Next can never leave a state of zero.
    explicit NoiseSource(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / float(UINT32_MAX) * 2.0f - 1.0f;
    }

private:
    uint32_t state;
};

// A curve's value at `x` (0..1 over the layer); geometric steps suit pitch and cutoff alike.
float CurveAt(const std::vector<float>& points, float x) {
    if (points.size() == 1) return points[0];
    const float pos = std::clamp(x, 0.0f, 1.0f) * float(points.size() - 1);
    // Holding i at the last segment keeps points[i + 1] valid at x = 1, where frac becomes 1. The
    // curve must not be empty. Halfway from 400 to 100 the result is 400 × 0.25^0.5 = 200.
    const size_t i = std::min(size_t(pos), points.size() - 2);
    const float frac = pos - float(i);
    return points[i] * std::pow(points[i + 1] / points[i], frac);
}

// 1 at x = 0 down to 0 at x = 1, steep at first like a struck or plucked sound.
float Fall(float x) {
    // The exponential alone would end at about 0.007; subtracting that and rescaling makes the
    // ends exactly 1 and 0. At x = 0.5 the result is about 0.076.
    const float floor = std::exp(-5.0f);
    return (std::exp(-5.0f * std::clamp(x, 0.0f, 1.0f)) - floor) / (1.0f - floor);
}

// A zero attack or decay skips its branch, so nothing divides by zero. Release multiplies whatever
// level is current, so it can begin during the decay without a jump. A release longer than the
// duration starts partly faded: 0.2 s over 0.1 s begins at Fall(0.5).
float EnvelopeAt(const Envelope& e, float t, float duration) {
    float level = e.sustain;
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = e.sustain + (1.0f - e.sustain) * Fall((t - e.attack) / e.decay);
    const float releaseStart = duration - e.release;
    if (e.release > 0 && t > releaseStart) level *= Fall((t - releaseStart) / e.release);
    return level;
}

float Oscillate(Waveform wave, double phase, NoiseSource& noise) {
    switch (wave) {
        case Waveform::Sine: return float(std::sin(kTwoPi * phase));
        case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Saw: return float(2 * phase - 1);
        case Waveform::Triangle: return float(1 - 4 * std::abs(phase - 0.5));
        case Waveform::Noise: return noise.Next();
    }
    return 0;
}

// Two one-pole low-passes in a row (12 dB per octave) and one one-pole high-pass.
struct LayerFilters {
    // Filter memory from the previous sample; AddLayer starts each repetition with fresh zeros.
    float low1 = 0, low2 = 0;
    float high = 0, highInput = 0;

    float Apply(const SynthLayer& layer, float s, float x, float dt) {
        if (!layer.lowPass.empty()) {
            const float a = 1.0f - std::exp(float(-kTwoPi) * CurveAt(layer.lowPass, x) * dt);
            low1 += a * (s - low1);
            low2 += a * (low1 - low2);
            s = low2;
        }
        if (!layer.highPass.empty()) {
            const float a = 1.0f / (1.0f + float(kTwoPi) * CurveAt(layer.highPass, x) * dt);
            high = a * (high + s - highInput);
            highInput = s;
            s = high;
        }
        return s;
    }
};

float Wobble(const Modulation& m, float t) { return float(std::sin(kTwoPi * m.rate * t)); }

// One repetition of a layer, `duration` seconds long, added into `out` from `offset`.
void AddLayer(const SynthLayer& layer, float duration, size_t offset, int sampleRate, NoiseSource& noise,
              std::span<float> out) {
    const float dt = 1.0f / float(sampleRate);
    const size_t count = size_t(std::lround(duration * float(sampleRate)));
    LayerFilters filters;
    double phase = 0;
    // The second condition cuts off whatever runs past an explicit clip length.
    for (size_t i = 0; i < count && offset + i < out.size(); ++i) {
        const float t = float(i) * dt;
        const float x = t / duration;
        float s = Oscillate(layer.wave, phase, noise);
        if (layer.wave != Waveform::Noise) {
            const float hz = CurveAt(layer.frequency, x) * (1.0f + layer.vibrato.depth * Wobble(layer.vibrato, t));
            // Phase is accumulated rather than computed from t, so a changing frequency bends the
            // pitch without jumps. Wrapping keeps it in 0..1, the range Oscillate's shapes assume.
            phase += double(hz) * dt;
            phase -= std::floor(phase);
        }
        s = filters.Apply(layer, s, x, dt);
        // The gain swings between 1 - depth and 1: with depth 0.4 it starts at 0.8 and moves
        // between 0.6 and 1.
        const float tremolo = 1.0f - layer.tremolo.depth * 0.5f * (1.0f - Wobble(layer.tremolo, t));
        out[offset + i] += s * EnvelopeAt(layer.envelope, t, duration) * tremolo * layer.volume;
    }
}

// Fades the rendered run-on past `length` into the start, so the loop has no seam.
void FoldLoopTail(std::vector<float>& samples, size_t length) {
    const size_t fade = samples.size() - length;
    for (size_t i = 0; i < fade; ++i) {
        // At i = 0 the weight is 0, so the clip starts with the sample that followed its last one.
        // The weight then rises towards the start's own sound.
        const float w = float(i) / float(fade);
        samples[i] = samples[i] * w + samples[length + i] * (1.0f - w);
    }
    samples.resize(length);
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // A silent clip stays as it is, which also avoids dividing by zero.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

}  // namespace

AudioClip ClipSynth::Render(const ClipRecipe& recipe, std::string name) const {
    const float length = recipe.LengthSeconds();
    const size_t lengthSamples = size_t(std::lround(length * float(sampleRate)));
    const float runOn = recipe.loop ? std::min(kLoopCrossfadeSeconds, length / 4) : 0.0f;
    std::vector<float> samples(lengthSamples + size_t(std::lround(runOn * float(sampleRate))), 0.0f);

    NoiseSource noise(recipe.seed);
    for (const SynthLayer& layer : recipe.layers) {
        for (int r = 0; r < layer.repeatCount; ++r) {
            const float start = layer.start + float(r) * layer.repeatInterval;
            // In a loop, a layer that lasts to the end runs on into the crossfade.
            const bool reachesEnd = start + layer.duration >= length - 0.5f / float(sampleRate);
            // The longer duration also stretches the curves and moves the release past the loop
            // point: a 2 s layer in a 2 s loop renders 2.1 s.
            const float duration = layer.duration + (reachesEnd ? runOn : 0.0f);
            AddLayer(layer, duration, size_t(std::lround(start * float(sampleRate))), sampleRate, noise, samples);
        }
    }
    if (recipe.loop) FoldLoopTail(samples, lengthSamples);
    Normalize(samples, recipe.peak);
    return AudioClip{std::move(name), sampleRate, std::move(samples)};
}

Result<AudioClip> ClipSynth::LoadFile(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{fmt::format("{}: cannot be read", file.string())};
    std::stringstream text;
    text << in.rdbuf();
    Result<ClipRecipe> recipe = ClipRecipe::Parse(text.str(), file.string());
    if (!recipe) return Error{recipe.ErrorMessage()};
    return Render(recipe.Value(), file.stem().string());
}

Result<std::vector<AudioClip>> ClipSynth::LoadFolder(const std::filesystem::path& folder) const {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (error) return Error{fmt::format("{}: the sounds folder cannot be read ({})", folder.string(), error.message())};
    // Directory order is unspecified; sorting makes the order of clips and errors repeatable.
    std::sort(files.begin(), files.end());

    std::vector<AudioClip> clips;
    std::string errors;
    for (const auto& file : files) {
        Result<AudioClip> clip = LoadFile(file);
        if (clip)
            clips.push_back(std::move(clip.Value()));
        else
            errors += (errors.empty() ? "" : "\n") + clip.ErrorMessage();
    }
    if (!errors.empty()) return Error{errors};
    return clips;
}

}  // namespace tusk
