// Benchmark for scene loads from JSON: a 5,000-object scene (two components with a few fields each,
// children and references) parsed, built asleep, and opened in an engine (build, wake, old scene released).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/content/field_codecs.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Writes a generated scene file into a temporary folder and times three steps on it: reading and
// parsing it, building it into a bare scene, and opening it by name in an engine. Each benchmark
// makes its own BenchContent, which has the file and a registry that knows both component types
// ready before a library loads the folder. The timing is done by hand in an inner loop of kRuns,
// and PrintMedian turns the samples into one counter and one printed line.
constexpr int kRoots = 2'500;  // each with one child: 5,000 objects
constexpr int kRuns = 15;

class BenchMover final : public tusk::Component {
public:
    // These names are the keys that RootObjectJson writes, so a field renamed here must be renamed
    // there too.
    static void Describe(tusk::ComponentTypeBuilder<BenchMover>& type) {
        type.Field("speed", &BenchMover::speed)
            .Field("offset", &BenchMover::offset)
            .Field("laps", &BenchMover::laps)
            .Field("target", &BenchMover::target);
    }
    float speed = 0;
    tusk::Vec3 offset{0, 0, 0};
    int laps = 0;
    // A root's mover points at the root before it, a lid's mover at its own parent, so the load
    // has references to resolve both across the scene and within a family.
    tusk::Ref<tusk::GameObject> target;
};

class BenchTag final : public tusk::Component {
public:
    static void Describe(tusk::ComponentTypeBuilder<BenchTag>& type) {
        type.Field("label", &BenchTag::label)
            .Field("tint", &BenchTag::tint)
            .Field("weight", &BenchTag::weight)
            .Field("owner", &BenchTag::owner);
    }
    std::string label;
    tusk::Color tint;
    float weight = 0;
    // Set only on the lids. The JSON gives the id of the parent object, while the field refers to
    // the BenchTag component.
    tusk::Ref<BenchTag> owner;
};

// Builds one root with its child. For i = 123 the id is "r123", the position [23, 0, 2] in rows of
// 50, and the target "r122"; the child "c123" has "r123" as both target and owner.
std::string RootObjectJson(int i) {
    const std::string id = "r" + std::to_string(i);
    // The quotes are part of the value, so that the first root can write a bare null instead of a
    // string.
    const std::string previous = i > 0 ? "\"r" + std::to_string(i - 1) + "\"" : "null";
    return "{\"id\": \"" + id + "\", \"name\": \"Crate " + std::to_string(i) + "\", \"tag\": \"Prop\", \"layer\": 1, " +
           "\"position\": [" + std::to_string(i % 50) + ", 0, " + std::to_string(i / 50) + "], \"rotation\": [0, " +
           std::to_string(i % 360) + ", 0], \"components\": [" +
           "{\"type\": \"BenchMover\", \"speed\": 1.5, \"offset\": [0, 1, 0], \"laps\": 3, \"target\": " + previous +
           "}, {\"type\": \"BenchTag\", \"label\": \"crate\", \"tint\": \"#80a0c0\", \"weight\": 12.5}], " +
           "\"children\": [{\"id\": \"c" + std::to_string(i) + "\", \"name\": \"Lid\", \"position\": [0, 1, 0], " +
           "\"components\": [{\"type\": \"BenchMover\", \"speed\": 0.5, \"offset\": [0, 0, 1], \"laps\": 1, " +
           "\"target\": \"" + id + "\"}, {\"type\": \"BenchTag\", \"label\": \"lid\", \"tint\": [0.2, 0.3, 0.4], " +
           "\"weight\": 1, \"owner\": \"" + id + "\"}]}]}";
}

// The scene file in a fresh folder under TMPDIR (or /tmp), removed at the end.
class BenchContent {
public:
    BenchContent() {
        fs::create_directories(root / "scenes");
        std::ofstream out(root / "scenes" / "bench.json");
        out << "{\"scene\": \"Bench\", \"buildIndex\": 0, \"objects\": [\n";
        // The comma goes before each object but the first, since JSON allows none after the last.
        for (int i = 0; i < kRoots; ++i) out << (i > 0 ? ",\n" : "") << RootObjectJson(i);
        out << "\n]}\n";
        registry.Add<BenchMover>("BenchMover", &BenchMover::Describe);
        registry.Add<BenchTag>("BenchTag", &BenchTag::Describe);
    }

    const tusk::test::TempDir folder{"tusk-content-bench"};
    // Bound to folder's path, so folder must stay declared above it: members are initialized in
    // declaration order.
    const fs::path& root = folder.Path();
    tusk::ComponentRegistry registry;
};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes the samples by value, so sorting leaves the caller's order alone. With 15 runs the median
// is ms[7], the eighth smallest.
void PrintMedian(benchmark::State& state, const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    std::printf("content %s: median %.2f ms (min %.2f, max %.2f, %zu runs)\n", what, median, ms.front(), ms.back(),
                ms.size());
}

void BM_ContentParse(benchmark::State& state) {
    const BenchContent content;
    std::vector<double> ms;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            // A new library for each run, so that nothing is loaded yet when the clock starts.
            // Making and destroying it both fall outside the timed span.
            tusk::ContentLibrary library(content.registry);
            const auto start = Clock::now();
            const tusk::Result<void> loaded = library.Load(content.root);
            ms.push_back(Milliseconds(Clock::now() - start));
            if (!loaded || !library.LoadErrors().empty()) state.SkipWithError("the bench content did not load");
        }
    }
    PrintMedian(state, "library load (read and parse the 5000-object scene file)", ms);
}
// One iteration, because the body already repeats the work 15 times. The benchmark's own time
// column covers all of these together; median_ms is the figure for one.
BENCHMARK(BM_ContentParse)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SceneBuild(benchmark::State& state) {
    const BenchContent content;
    tusk::ContentLibrary library(content.registry);
    if (!library.Load(content.root)) state.SkipWithError("the bench content did not load");
    const tusk::SceneBuilder build = library.SceneBuilderFor("Bench");
    tusk::ManualClock clock;
    tusk::Engine engine(clock);
    std::vector<double> ms;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            // The scene is made directly, not through OpenScene, so only the builder's work is
            // timed. It is destroyed at the end of the run, after the sample is taken.
            auto scene = std::make_unique<tusk::Scene>(engine, "Bench", 0);
            const auto start = Clock::now();
            const tusk::Result<void> built = build(*scene);
            ms.push_back(Milliseconds(Clock::now() - start));
            if (!built) state.SkipWithError(built.ErrorMessage().c_str());
        }
    }
    PrintMedian(state, "scene build (5000 objects, 10000 components, asleep; goal <= 100 ms)", ms);
}
BENCHMARK(BM_SceneBuild)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SceneOpen(benchmark::State& state) {
    const BenchContent content;
    tusk::ContentLibrary library(content.registry);
    if (!library.Load(content.root)) state.SkipWithError("the bench content did not load");
    tusk::ManualClock clock;
    tusk::Engine engine(clock);
    library.RegisterScenes(engine);
    std::vector<double> ms;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            const auto start = Clock::now();
            // The first run has no previous copy to release, unlike the 14 after it; one odd
            // sample hardly moves the median.
            const tusk::Result<void> opened = engine.OpenScene("Bench");
            ms.push_back(Milliseconds(Clock::now() - start));
            if (!opened) state.SkipWithError(opened.ErrorMessage().c_str());
        }
    }
    PrintMedian(state, "scene open (build, wake, previous copy released)", ms);
}
BENCHMARK(BM_SceneOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
