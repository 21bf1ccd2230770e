// Benchmark for audio: one sound-card buffer mixed with many voices (the audio thread's budget), and
// synthesizing every shipped recipe (start-up time).
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/clip_synth.h"
#include "engine/audio/mixer.h"

namespace {

constexpr int kRate = 48000;
// The device buffer: 512 frames is about 10.7 ms of sound, the time one mix may take at most.
constexpr int kBufferFrames = 512;

void BM_MixOneBuffer(benchmark::State& state) {
    const int voices = int(state.range(0));
    tusk::Mixer mixer(kRate);
    const tusk::AudioClip clip{"bench", kRate, std::vector<float>(kRate, 0.01f)};
    // Pitches off 1 make every voice interpolate, as engines and calls do.
    for (int i = 0; i < voices; ++i) mixer.Start(clip, {.gain = 0.5f, .pitch = 0.9f + 0.01f * float(i), .loop = true});
    std::vector<float> out(2 * kBufferFrames);
    for (auto _ : state) {
        mixer.Render(out.data(), kBufferFrames);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of sound mixed per second of work: above 1 keeps up, and the margin is left for everything else.
    state.counters["x_realtime"] =
        benchmark::Counter(double(state.iterations()) * kBufferFrames / kRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneBuffer)->Arg(8)->Arg(32)->Arg(tusk::Mixer::kMaxVoices)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeShippedSounds(benchmark::State& state) {
    const tusk::ClipSynth synth(kRate);
    for (auto _ : state) {
        auto clips = synth.LoadFolder(TUSK_SOURCE_DIR "/content/sounds");
        if (!clips) state.SkipWithError(clips.ErrorMessage().c_str());
        benchmark::DoNotOptimize(clips);
    }
}
BENCHMARK(BM_SynthesizeShippedSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
