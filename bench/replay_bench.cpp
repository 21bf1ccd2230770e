// Benchmark for recording: a minute of windowed play at 60 fps (an uneven real clock, the mouse moving
// every frame, a key now and then, a scene of 40 roots with 400 objects under them); prints the
// recording's cost per frame on the game thread and the size of the minute's recording.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/recording.h"
#include "app/run_recorder.h"
#include "app/run_state.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace tusk;
using Stopwatch = std::chrono::steady_clock;

// Plays a seeded, scripted minute through a real engine and recorder, and times each frame on its
// own. The scene is built before recording starts. Each frame then runs StartFrame, the input
// calls, the time fields and FrameRan in that order, and Finish comes before the size is read. The
// samples outlive the iteration, so mean, median and p99 are worked out after it. A missed goal
// changes only the printed text.
constexpr int kFrames = 60 * 60;
constexpr int kRoots = 40, kObjectsPerRoot = 10;
constexpr double kGoalMicroseconds = 5;
constexpr double kGoalKilobytes = 100;

void BuildScene(Engine& engine) {
    for (int r = 0; r < kRoots; ++r) {
        GameObject* root = engine.CreateObject("Root " + std::to_string(r));
        for (int i = 0; i < kObjectsPerRoot; ++i)
            engine.CreateObject("Part " + std::to_string(i), root)->GetTransform().SetLocalPosition(
                {static_cast<float>(r), static_cast<float>(i), 0});
    }
}

// What one frame of play feeds the recorder: the clock, mouse motion, a pointer move, a key each second.
void BM_RecordOneMinute(benchmark::State& state) {
    // Keeps log lines off stderr, where writing them could count towards a frame's time.
    log::SetEchoToStderr(false);
    std::vector<double> frameMicroseconds;
    size_t bytes = 0;
    for (auto _ : state) {
        // Locals are destroyed in reverse order: the recorder goes before the engine, store and
        // run state it was built with, and the directory goes last.
        test::TempDir dir{"replay-bench"};
        ManualClock clock;
        Engine engine(clock);
        BuildScene(engine);
        std::unique_ptr<ProgressStore> store = ProgressStore::InMemory();
        store->SetInt("TotalCoins", 500);
        EventLogAnalytics events(nullptr);
        RunState runState(engine, *store, events);
        Result<RecordingFile> file = RecordingFile::Create(dir.Path() / "minute.rec", RecordingHeader{});
        // Leaves before the statistics below, which would index an empty vector.
        if (!file) return state.SkipWithError(file.ErrorMessage().c_str());
        RunRecorder recorder(engine, std::move(file.Value()), runState);
        std::mt19937 random(7);
        // Steps stay between about 14.7 and 18.7 ms, so the clock is uneven but never runs
        // backwards.
        std::uniform_real_distribution<double> jitter(-0.002, 0.002);
        std::uniform_int_distribution<int> step(-6, 6);
        Vec2 mouse{640, 360};
        double now = 0;
        frameMicroseconds.clear();
        for (int frame = 0; frame < kFrames; ++frame) {
            now += 1.0 / 60 + jitter(random);
            const Vec2 delta(step(random), step(random));
            mouse += delta;
            // The random numbers are drawn before the stopwatch starts. The timed span covers the
            // input calls as well as the recorder.
            const auto start = Stopwatch::now();
            recorder.StartFrame();
            engine.input.BeginFrame();
            engine.input.MouseMoved(mouse, delta);
            engine.input.AddPointerEvent({PointerEvent::Kind::Move, -1, mouse});
            engine.input.SetTouches({});
            // W goes down on frames 0, 60, 120 and up on 30, 90, 150, so it is held for half of
            // each second.
            if (frame % 60 == 0) engine.input.KeyDown("W");
            if (frame % 60 == 30) engine.input.KeyUp("W");
            engine.time.unscaledTime = now;
            engine.time.deltaTime = static_cast<float>(1.0 / 60);
            recorder.FrameRan(now);
            // The duration is computed before push_back runs, so growth of the vector stays out of
            // the sample.
            frameMicroseconds.push_back(std::chrono::duration<double, std::micro>(Stopwatch::now() - start).count());
            // An untimed store change every ten seconds, six in all; the one on frame 0 replaces
            // the initial 500 with 0.
            if (frame % 600 == 0) store->SetInt("TotalCoins", frame);
        }
        recorder.Finish();
        // Read after Finish, so that anything written there is counted.
        bytes = recorder.BytesWritten();
    }
    double total = 0;
    for (double us : frameMicroseconds) total += us;
    const double mean = total / kFrames;
    std::sort(frameMicroseconds.begin(), frameMicroseconds.end());
    const double median = frameMicroseconds[kFrames / 2];
    // With 3600 sorted samples this is index 3564, and the median is index 1800.
    const double p99 = frameMicroseconds[kFrames * 99 / 100];
    // A kilobyte is 1000 bytes here, so the goal is 100,000 bytes.
    const double kilobytes = static_cast<double>(bytes) / 1000;
    state.counters["record_mean_us"] = mean;
    state.counters["minute_kb"] = kilobytes;
    std::printf("recording per frame: mean=%.2f us median=%.2f us p99=%.2f us (a state check each second included); "
                "goal mean <= %.0f us: %s\n",
                mean, median, p99, kGoalMicroseconds, mean <= kGoalMicroseconds ? "met" : "MISSED");
    std::printf("a minute at 60 fps records to %.1f KB; goal <= %.0f KB: %s\n", kilobytes, kGoalKilobytes,
                kilobytes <= kGoalKilobytes ? "met" : "MISSED");
}
BENCHMARK(BM_RecordOneMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
