// Benchmark for the frame loop: 10,000 components moving their transforms every frame and
// 10,000 routines waiting on game time; prints the median and tail cost of one Engine::Frame().
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using namespace tusk;
using Stopwatch = std::chrono::steady_clock;

constexpr int kObjects = 10'000;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 2'000;
constexpr double kGoalMs = 0.3;

// Drifts along its velocity and keeps a long game-time routine waiting, as a patrolling prop would.
class Drifter : public Component {
public:
    explicit Drifter(Vec3 velocity) : velocity(velocity) {}

protected:
    void Start() override { StartRoutine(Idle()); }
    void Update() override {
        Transform& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + velocity * GetEngine().time.deltaTime);
    }

private:
    Routine Idle() {
        for (;;) {
            co_await WaitForSeconds{1000};
            velocity = -velocity;
        }
    }

    Vec3 velocity;
};

double PercentileMs(const std::vector<double>& sortedMs, double fraction) {
    const size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sortedMs.size())));
    return sortedMs[std::max<size_t>(rank, 1) - 1];
}

// A custom loop: each frame is timed on its own, since the median and the tail are what matter.
void BM_Frame10kComponents10kRoutines(benchmark::State& state) {
    log::SetEchoToStderr(false);
    std::vector<double> frameMs;
    size_t routines = 0;
    for (auto _ : state) {
        ManualClock clock;
        Engine engine(clock);
        for (int i = 0; i < kObjects; ++i) {
            GameObject* object = engine.CreateObject("Drifter");
            object->GetTransform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
            object->AddComponent<Drifter>(Vec3(0.5f, 0, static_cast<float>(i % 7) * 0.1f));
        }
        const auto frame = [&] {
            clock.Advance(1.0 / 60);
            engine.Frame();
        };
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
        routines = engine.Routines().LiveCount();
        frameMs.clear();
        frameMs.reserve(kMeasuredFrames);
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const auto start = Stopwatch::now();
            frame();
            frameMs.push_back(std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count());
        }
    }
    if (routines != kObjects) {
        state.SkipWithError("the routines did not all start");
        return;
    }
    std::sort(frameMs.begin(), frameMs.end());
    const double median = PercentileMs(frameMs, 0.5);
    const double p99 = PercentileMs(frameMs, 0.99);
    state.counters["frame_median_ms"] = median;
    state.counters["frame_p99_ms"] = p99;
    std::printf("frame median=%.3f ms p99=%.3f ms max=%.3f ms (%d components updating, %zu routines waiting, "
                "%d frames; goal median <= %.1f ms: %s)\n",
                median, p99, frameMs.back(), kObjects, routines, kMeasuredFrames, kGoalMs,
                median <= kGoalMs ? "met" : "MISSED");
}
BENCHMARK(BM_Frame10kComponents10kRoutines)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
