// Benchmark for the progress store: committed single-key integer writes to a file-backed
// store (per-write percentiles) and reads from its mirror.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/store/progress_store.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWrites = 20'000;
constexpr int kReads = 1'000'000;
// About as many keys as the game's progress holds; each write updates one of them.
constexpr int kKeys = 64;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) {
        keys.push_back("level" + std::to_string(i) + "_stars");
    }
    return keys;
}

// Nearest-rank percentile of sorted durations, in microseconds.
double PercentileMicros(const std::vector<double>& sortedNanos, double fraction) {
    const size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sortedNanos.size())));
    return sortedNanos[std::max<size_t>(rank, 1) - 1] / 1000.0;
}

// A custom loop: Google Benchmark's per-iteration mean would hide the tail that matters
// for frame times, so each write is timed on its own.
void BM_StoreWritePercentiles(benchmark::State& state) {
    // Under TMPDIR (or /tmp): point TMPDIR at the disk to measure.
    const tusk::test::TempDir dir("tusk-store-bench");
    const std::vector<std::string> keys = Keys();
    std::vector<double> writeNanos;
    double readMicros = 0;
    bool persistent = false;
    uintmax_t logBytes = 0;
    for (auto _ : state) {
        const auto store = tusk::ProgressStore::Open(dir.Path());
        persistent = store->IsPersistent();
        for (const std::string& key : keys) {
            store->SetInt(key, 0);
        }
        writeNanos.clear();
        writeNanos.reserve(kWrites);
        for (int i = 0; i < kWrites; ++i) {
            const auto start = Clock::now();
            store->SetInt(keys[static_cast<size_t>(i) % keys.size()], i);
            writeNanos.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
        }
        long sum = 0;
        const auto readStart = Clock::now();
        for (int i = 0; i < kReads; ++i) {
            sum += store->GetInt(keys[static_cast<size_t>(i) % keys.size()]);
            benchmark::DoNotOptimize(sum);
        }
        readMicros = std::chrono::duration<double, std::micro>(Clock::now() - readStart).count() / kReads;
        std::error_code error;
        logBytes = fs::file_size(dir.Path() / "progress.db-wal", error);
    }
    if (!persistent) {
        state.SkipWithError("the store did not open its file");
        return;
    }
    std::sort(writeNanos.begin(), writeNanos.end());
    const double p50 = PercentileMicros(writeNanos, 0.50);
    const double p99 = PercentileMicros(writeNanos, 0.99);
    const double p999 = PercentileMicros(writeNanos, 0.999);
    state.counters["write_p50_us"] = p50;
    state.counters["write_p99_us"] = p99;
    state.counters["write_p99.9_us"] = p999;
    state.counters["write_max_us"] = writeNanos.back() / 1000.0;
    state.counters["read_us"] = readMicros;
    std::printf("store write p50=%.1f p99=%.1f p99.9=%.1f us (max %.1f us, %d writes, log %.1f MB, goals 30/100/300); "
                "read=%.3f us (goal 2) in %s\n",
                p50, p99, p999, writeNanos.back() / 1000.0, kWrites, static_cast<double>(logBytes) / 1e6,
                readMicros, dir.Path().parent_path().c_str());
}
BENCHMARK(BM_StoreWritePercentiles)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StoreGetInt(benchmark::State& state) {
    const auto store = tusk::ProgressStore::InMemory();
    const std::vector<std::string> keys = Keys();
    for (const std::string& key : keys) {
        store->SetInt(key, 1);
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[next]));
        next = (next + 1) % keys.size();
    }
}
BENCHMARK(BM_StoreGetInt);

}  // namespace

BENCHMARK_MAIN();
