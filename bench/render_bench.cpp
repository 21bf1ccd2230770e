// Benchmark for the renderer at 1280x720: the showcase scene (over 1,000 model parts) against a frame
// that only clears the screen; prints both medians, their ratio and the draw calls per frame, and the
// showcase again at the players' low graphics quality (half the draw distance, no snow, no shadows).
// Needs a display: run it under xvfb-run -a -s "-screen 0 1280x720x24" for Mesa's llvmpipe.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/render_components.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace tusk;
using Stopwatch = std::chrono::steady_clock;

// Compares frame times in one window: an empty scene, the showcase, and the showcase at low
// quality. main opens the shared Bench before any benchmark runs, because they use its engine and
// renderer without checking them. Each benchmark opens its scene, lets Measure time the frames,
// and leaves the figures in Bench, from which main prints the summary and the ratio at the end.
constexpr int kPartGoal = 1000;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 300;
constexpr double kGoalRatio = 3.0;

// The time is a median over the measured frames, while the counts come from the last of them
// alone.
struct FrameFigures {
    double medianMs = 0;
    int drawCalls = 0;
    int partsInScene = 0;
    int partsDrawn = 0;
    int triangles = 0;
};

// One window for both measurements: the engine, its systems and the content outlive the benchmarks.
struct Bench {
    MonotonicClock clock;
    std::unique_ptr<Engine> engine;
    ComponentRegistry registry;
    std::unique_ptr<ContentLibrary> content;
    // Not owned: it points to the system handed over to the engine, and is valid only as long as
    // the engine lives.
    Renderer* renderer = nullptr;
    std::string error;
    FrameFigures clear, showcase, lowQuality;

    bool Open() {
        // The component types are registered before the load, so that the registry knows them when
        // the library reads content that uses them.
        RegisterRenderComponents(registry);
        RegisterUiComponents(registry);
        RegisterPhysicsComponents(registry);
        content = std::make_unique<ContentLibrary>(registry);
        if (auto loaded = content->Load(std::string(TUSK_SOURCE_DIR) + "/content"); !loaded) {
            error = loaded.ErrorMessage();
            return false;
        }
        engine = std::make_unique<Engine>(clock);
        content->RegisterScenes(*engine);
        // A builder that adds nothing and reports success, which leaves the renderer with just the
        // clearing to do.
        engine->RegisterScene("Cleared", -1, [](Scene&) { return Result<void>{}; });
        WindowOptions options;
        options.size = {1280, 720};
        // With vsync each frame would wait for the display, about 16.7 ms at 60 Hz, and the cheap
        // frame would look as slow as the costly one.
        options.vsync = false;
        auto platform = SdlPlatform::Create(*engine, options);
        if (!platform) {
            error = platform.ErrorMessage();
            return false;
        }
        // The engine takes over the platform here, and the reference lets the renderer be created
        // on the same window further down.
        SdlPlatform& window = engine->AddSystem(std::move(platform.Value()));
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        engine->AddSystem(std::make_unique<UiSystem>(*engine));
        auto made = Renderer::Create(*engine, window);
        if (!made) {
            error = made.ErrorMessage();
            return false;
        }
        renderer = &engine->AddSystem(std::move(made.Value()));
        engine->time.targetFrameRate = 0;  // no frame limiter: measure the work
        return true;
    }

    FrameFigures Measure() {
        // Run untimed, so that work done only in the first frames after a scene opens stays out of
        // the samples.
        for (int i = 0; i < kWarmUpFrames; ++i) engine->Frame();
        std::vector<double> frameMs;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const auto start = Stopwatch::now();
            engine->Frame();
            frameMs.push_back(std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count());
        }
        std::sort(frameMs.begin(), frameMs.end());
        const RenderStats& stats = renderer->LastFrameStats();
        // The values go in by position, so their order must match the fields of FrameFigures;
        // partInstances becomes partsDrawn.
        return {frameMs[frameMs.size() / 2], stats.drawCalls, stats.partsInScene, stats.partInstances, stats.triangles};
    }
};

// Global because benchmark functions receive only their state, and main needs the figures after
// they have run.
Bench bench;

void Report(benchmark::State& state, const FrameFigures& figures) {
    state.counters["frame_median_ms"] = figures.medianMs;
    state.counters["draw_calls"] = figures.drawCalls;
    state.counters["parts"] = figures.partsInScene;
    state.counters["parts_drawn"] = figures.partsDrawn;
}

void BM_ClearOnlyFrame(benchmark::State& state) {
    for (auto _ : state) {
        if (auto opened = bench.engine->OpenScene("Cleared"); !opened) {
            state.SkipWithError(opened.ErrorMessage().c_str());
            return;
        }
        bench.clear = bench.Measure();
    }
    Report(state, bench.clear);
}

void BM_ShowcaseThousandParts(benchmark::State& state) {
    for (auto _ : state) {
        if (auto opened = bench.engine->OpenScene("Showcase"); !opened) {
            state.SkipWithError(opened.ErrorMessage().c_str());
            return;
        }
        bench.showcase = bench.Measure();
        // Returns before the report, so a showcase that has shrunk below the goal cannot pass as a
        // fast one.
        if (bench.showcase.partsInScene < kPartGoal) {
            state.SkipWithError("the showcase has fewer than 1,000 model parts");
            return;
        }
    }
    Report(state, bench.showcase);
}

void BM_ShowcaseLowQuality(benchmark::State& state) {
    for (auto _ : state) {
        if (auto opened = bench.engine->OpenScene("Showcase"); !opened) {
            state.SkipWithError(opened.ErrorMessage().c_str());
            return;
        }
        // Set only after the scene is open, so the opening itself runs at the default quality. The
        // empty braces below bring the defaults back, or whatever is measured next would run at
        // low quality too.
        bench.renderer->SetQuality({0.5f, false, false});
        bench.lowQuality = bench.Measure();
        bench.renderer->SetQuality({});
    }
    Report(state, bench.lowQuality);
}

// One iteration each, as Measure repeats the frames itself. The benchmark's own time covers
// opening the scene and all 330 frames; frame_median_ms is the figure for one frame.
BENCHMARK(BM_ClearOnlyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowcaseThousandParts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowcaseLowQuality)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of using BENCHMARK_MAIN, because the window has to open before the
// benchmarks and the summary needs the results of several of them.
int main(int argc, char** argv) {
    log::SetEchoToStderr(false);
    if (!bench.Open()) {
        std::fprintf(stderr, "render_bench: %s\n", bench.error.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // With a clear frame of 2 ms and a showcase frame of 5 ms this is 2.5, which meets the goal of
    // 3.
    const double ratio = bench.showcase.medianMs / bench.clear.medianMs;
    std::printf("clear-only frame: median %.2f ms, %d draw calls\n", bench.clear.medianMs, bench.clear.drawCalls);
    std::printf("showcase, %d parts (%d in view, %d triangles drawn): median %.2f ms, %d draw calls\n",
                bench.showcase.partsInScene, bench.showcase.partsDrawn, bench.showcase.triangles,
                bench.showcase.medianMs, bench.showcase.drawCalls);
    std::printf("ratio %.2f (goal <= %.1f: %s)\n", ratio, kGoalRatio, ratio <= kGoalRatio ? "met" : "MISSED");
    std::printf("showcase at low quality: %d in view, %d triangles drawn, median %.2f ms, %d draw calls\n",
                bench.lowQuality.partsDrawn, bench.lowQuality.triangles, bench.lowQuality.medianMs,
                bench.lowQuality.drawCalls);
    // Must be done by hand: content is declared after engine in Bench, so the destructor would
    // release the content first.
    bench.engine.reset();  // the window goes before the content it shows
    return 0;
}
