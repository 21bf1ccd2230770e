// Benchmark for the local analytics service: the cost of one call on the game thread (per-call
// percentiles), and a burst of 100,000 events that the game thread hands over without waiting on the disk.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/analytics/local_analytics_service.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Stopwatch = std::chrono::steady_clock;

constexpr int kCalls = 20'000;
constexpr int kBurst = 100'000;

// Nearest-rank percentile of sorted durations, in microseconds.
double PercentileMicros(const std::vector<double>& sortedNanos, double fraction) {
    const size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sortedNanos.size())));
    return sortedNanos[std::max<size_t>(rank, 1) - 1] / 1000.0;
}

double NanosSince(Stopwatch::time_point begin) {
    return std::chrono::duration<double, std::nano>(Stopwatch::now() - begin).count();
}

// What the game logs: mostly plain names, some long fail names, now and then an ad impression.
struct GameEvents {
    std::vector<std::string> names;
    std::vector<tusk::AnalyticsService::Parameter> impression{
        {"ad_platform", "Marsh Mediation"}, {"ad_source", "PangolinNet"}, {"ad_unit_name", "unit-rewarded"},
        {"ad_format", "REWARDED"},         {"value", 0.0125},             {"currency", "USD"}};
    GameEvents() {
        for (int level = 1; level <= 25; ++level) {
            names.push_back("ModeAdventureWinLevel_" + std::to_string(level));
            names.push_back("ModeAdventureFailLevel_" + std::to_string(level) + "Shoot Wrong Animal");
        }
        names.push_back("RewardedDoubleCoins");
        names.push_back("SkipPromo");
    }
};

// A thread that waits (on a lock, on the disk) gives up the processor of its own accord; one that is
// preempted had it taken by the scheduler. The first count is the one the game must keep at zero.
struct ThreadSwitches {
    long waits = 0;
    long preemptions = 0;
};
ThreadSwitches SwitchesOfThisThread() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw};
}

tusk::LocalAnalyticsDef BenchDef(const fs::path& folder) {
    tusk::LocalAnalyticsDef def;
    def.file = folder / "analytics.jsonl";
    return def;
}

// Each call is timed on its own (the tail is what a frame feels), at a pace well inside the queue.
void BM_AnalyticsCallPercentiles(benchmark::State& state) {
    const tusk::test::TempDir dir("tusk-analytics-bench");
    tusk::ManualClock clock;
    tusk::Engine engine(clock);
    const GameEvents events;
    std::vector<double> callNanos;
    std::uint64_t dropped = 0;
    for (auto _ : state) {
        tusk::LocalAnalyticsService service(BenchDef(dir.Path()), engine);
        callNanos.clear();
        callNanos.reserve(kCalls);
        for (int i = 0; i < kCalls; ++i) {
            const std::string& name = events.names[static_cast<size_t>(i) % events.names.size()];
            if (i % 20 == 19) {
                std::vector<tusk::AnalyticsService::Parameter> parameters = events.impression;  // built by the caller
                const Stopwatch::time_point begin = Stopwatch::now();
                service.LogEvent("ad_impression", std::move(parameters));
                callNanos.push_back(NanosSince(begin));
            } else {
                const Stopwatch::time_point begin = Stopwatch::now();
                service.LogEvent(name);
                callNanos.push_back(NanosSince(begin));
            }
            if (i % 1000 == 999) service.Flush();  // a quiet moment, so the queue never fills
        }
        service.Flush();
        dropped = service.DroppedEvents();
    }
    std::sort(callNanos.begin(), callNanos.end());
    const double p50 = PercentileMicros(callNanos, 0.50);
    const double p99 = PercentileMicros(callNanos, 0.99);
    state.counters["call_p50_us"] = p50;
    state.counters["call_p99_us"] = p99;
    state.counters["call_max_us"] = callNanos.back() / 1000.0;
    std::printf("analytics call p50=%.3f p99=%.3f us (max %.1f us, %d calls, %llu dropped; goal p99 <= 2 us)\n", p50, p99,
                callNanos.back() / 1000.0, kCalls, static_cast<unsigned long long>(dropped));
}
BENCHMARK(BM_AnalyticsCallPercentiles)->Iterations(1)->Unit(benchmark::kMillisecond);

// 100,000 events at once: how long the game thread spends handing them over, against how long the
// worker takes to write them; a full queue drops (and counts) rather than waits. Run with the default
// queue and with one that holds the whole burst.
void BM_AnalyticsBurst(benchmark::State& state) {
    const std::size_t capacity = static_cast<std::size_t>(state.range(0));
    const tusk::test::TempDir dir("tusk-analytics-bench");
    tusk::ManualClock clock;
    tusk::Engine engine(clock);
    const GameEvents events;
    double burstMillis = 0, longestCallMicros = 0, writtenMillis = 0;
    std::uint64_t dropped = 0;
    std::uintmax_t bytes = 0;
    long waits = 0, preemptions = 0;
    for (auto _ : state) {
        tusk::LocalAnalyticsDef def = BenchDef(dir.Path());
        def.fileLimitBytes = std::uintmax_t{1} << 30;  // one file, so its size shows what was written
        def.queueCapacity = capacity;
        tusk::LocalAnalyticsService service(def, engine);
        const ThreadSwitches before = SwitchesOfThisThread();
        const Stopwatch::time_point burstBegin = Stopwatch::now();
        double longest = 0;
        for (int i = 0; i < kBurst; ++i) {
            const Stopwatch::time_point begin = Stopwatch::now();
            service.LogEvent(events.names[static_cast<size_t>(i) % events.names.size()]);
            longest = std::max(longest, NanosSince(begin));
        }
        burstMillis = NanosSince(burstBegin) / 1e6;
        const ThreadSwitches after = SwitchesOfThisThread();
        waits = after.waits - before.waits;
        preemptions = after.preemptions - before.preemptions;
        longestCallMicros = longest / 1000.0;
        service.Flush();
        writtenMillis = NanosSince(burstBegin) / 1e6;
        dropped = service.DroppedEvents();
        std::error_code error;
        bytes = fs::file_size(def.file, error);
    }
    state.counters["burst_ms"] = burstMillis;
    state.counters["written_ms"] = writtenMillis;
    state.counters["dropped"] = static_cast<double>(dropped);
    state.counters["game_thread_waits"] = static_cast<double>(waits);
    std::printf("analytics burst of %d, queue of %zu: game thread %.1f ms (longest call %.1f us; it slept %ld times, "
                "was preempted %ld times), all written after %.1f ms, %llu dropped, %.1f MB\n",
                kBurst, capacity, burstMillis, longestCallMicros, waits, preemptions, writtenMillis,
                static_cast<unsigned long long>(dropped), static_cast<double>(bytes) / 1e6);
}
BENCHMARK(BM_AnalyticsBurst)
    ->Arg(static_cast<int64_t>(tusk::LocalAnalyticsDef{}.queueCapacity))
    ->Arg(1 << 14)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    tusk::log::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
