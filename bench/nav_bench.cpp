// Benchmark for navigation: a 200 m × 200 m rolling field with 150 rocks, its mesh baked once and then read
// from the cache on each scene load, and a crowd of 200 agents criss-crossing it; prints the first bake,
// the scene load with its mesh from the cache (median) and the median frame with the crowd (goal 1 ms).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_walkable.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace tusk;
namespace fs = std::filesystem;
using Stopwatch = std::chrono::steady_clock;

// Sets up a rolling field with rocks and wandering agents, then times opening it until its
// navigation mesh is there, and single frames while the crowd walks. World joins the parts: it
// gives the navigation system TerrainSource, which turns Terrain objects into height grids, and
// registers BuildField as the scene. Both benchmarks begin with LoadField in a new temporary cache
// folder, so the first load has to bake. Simulated time moves by a fixed step per frame, whatever
// the frame really cost.
constexpr float kFieldSize = 200;
// One more than the 200 cells of 1 m between them, so it has to change together with kFieldSize.
constexpr int kGridSamples = 201;  // one height per metre
constexpr int kRocks = 150;
constexpr int kAgents = 200;
constexpr int kSceneLoads = 15;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 1'200;
constexpr double kCrowdGoalMs = 1.0;
constexpr double kLoadGoalMs = 50.0;

// A small deterministic generator: every run walks the same field with the same agents.
class Dice {
public:
    explicit Dice(uint32_t seed) : state(seed) {}
    // The state wraps around at 32 bits, and the top 24 are used because the low bits of such a
    // generator repeat after short cycles; 24 bits also fit a float exactly. From seed 1 the state
    // becomes 1015568748, the top bits are 3967065, or 0.236 of the range, and Between(0, 90)
    // gives about 21.3.
    float Between(float low, float high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }

private:
    uint32_t state;
};

// Stays within 1.5 m of zero, with waves about 126 m long in x and 157 m in z. The terrain grid
// and the placing of rocks and walkers share it, so that everything stands on the ground.
float GroundHeight(float x, float z) { return 1.5f * std::sin(x * 0.05f) * std::cos(z * 0.04f); }

// Marks the rolling terrain; the bench's geometry source turns it into a height grid.
class Terrain : public Component {};

// Returns false, with nothing added, for an object that is not terrain. The object's transform is
// not read: the grid is centred on the origin, where BuildField leaves the ground.
bool TerrainSource(const GameObject& object, bool walkable, NavGeometry& out) {
    if (!object.GetComponent<Terrain>()) return false;
    std::vector<float> heights(kGridSamples * kGridSamples);
    const float half = kFieldSize / 2;
    // Rows run along z and columns along x, counted from the corner at (-100, -100). Row 100,
    // column 150 is entry 20250 and holds the height at x = 50, z = 0.
    for (int row = 0; row < kGridSamples; ++row)
        for (int column = 0; column < kGridSamples; ++column)
            heights[row * kGridSamples + column] = GroundHeight(column - half, row - half);
    out.AddHeightGrid(Vec3(-half, 0, -half), kGridSamples, kGridSamples, 1.0f, heights, walkable);
    return true;
}

// Walks to one random point of the field after another.
class Wanderer : public Component {
public:
    explicit Wanderer(uint32_t seed) : dice(seed) {}

protected:
    // BuildField adds the agent before the Wanderer, so it is there to be found.
    void Start() override { agent = GetGameObject().GetComponent<NavMeshAgent>(); }
    void Update() override {
        NavMeshAgent* a = agent.Get();
        // Asks for a new destination only once the last path is neither pending nor being
        // followed, so requests do not pile up.
        if (!a || a->PathPending() || a->HasPath()) return;
        // Keeps destinations 5 m inside the edge, within 95 m of the centre on each axis. Their
        // height is left at 0, though the ground may be up to 1.5 m off.
        const float half = kFieldSize / 2 - 5;
        a->SetDestination(Vec3(dice.Between(-half, half), 0, dice.Between(-half, half)));
    }

private:
    Dice dice;
    Ref<NavMeshAgent> agent;
};

Result<void> BuildField(Scene& scene) {
    // The fixed seed gives the same rocks on every load, without which a cached mesh would not fit
    // the field. One extra draw anywhere below shifts all the values after it.
    Dice dice(7);
    const float half = kFieldSize / 2;
    GameObject* level = scene.CreateObject("Level");
    level->AddComponent<NavMeshSurface>();
    GameObject* ground = scene.CreateObject("Ground", level);
    ground->AddComponent<Terrain>();
    ground->AddComponent<NavWalkable>();
    for (int i = 0; i < kRocks; ++i) {
        GameObject* rock = scene.CreateObject("Rock", level);
        const float x = dice.Between(-half + 5, half - 5), z = dice.Between(-half + 5, half - 5);
        rock->GetTransform().SetPosition(Vec3(x, GroundHeight(x, z), z));
        rock->GetTransform().SetEulerAngles(Vec3(0, dice.Between(0, 90), 0));
        rock->AddComponent<NavObstacle>()->size = Vec3(dice.Between(1, 6), 3, dice.Between(1, 6));
    }
    for (int i = 0; i < kAgents; ++i) {
        GameObject* walker = scene.CreateObject("Walker");
        const float x = dice.Between(-half + 5, half - 5), z = dice.Between(-half + 5, half - 5);
        walker->GetTransform().SetPosition(Vec3(x, GroundHeight(x, z), z));
        walker->AddComponent<NavMeshAgent>()->avoidanceQuality = 2;
        // Each walker gets its own seed, 1 for the first and 7920 for the second, so they do not
        // all head for the same points.
        walker->AddComponent<Wanderer>(static_cast<uint32_t>(i * 7919 + 1));
    }
    return {};
}

// An engine with the navigation system and the field registered under "Field".
struct World {
    explicit World(const fs::path& cache) : nav(engine.AddSystem(std::make_unique<NavSystem>(cache))) {
        log::SetEchoToStderr(false);
        nav.AddGeometrySource(TerrainSource);
        engine.RegisterScene("Field", 0, BuildField);
    }
    // The scene opened and the frame in which its surface gets its mesh, in milliseconds.
    double LoadField() {
        const auto start = Stopwatch::now();
        // Minus one marks a scene that did not open, as a measured time cannot be negative.
        if (!engine.OpenScene("Field")) return -1;
        Frame();
        return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
    }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        engine.Frame();
    }

    // The order matters: engine is built on clock, and nav refers to a system added to engine.
    ManualClock clock;
    Engine engine{clock};
    NavSystem& nav;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_NavSceneLoad(benchmark::State& state) {
    const tusk::test::TempDir dir("tusk-nav-bench");
    double firstBakeMs = 0;
    std::vector<double> cachedMs;
    int polygons = 0;
    for (auto _ : state) {
        World world(dir.Path());
        // This load bakes because the folder is still empty. The folder outlives the loop, so with
        // more than one iteration a later pass could find the mesh already cached.
        firstBakeMs = world.LoadField();
        for (int i = 0; i < kSceneLoads; ++i) cachedMs.push_back(world.LoadField());
        polygons = world.nav.Mesh() ? world.nav.Mesh()->PolygonCount() : 0;
    }
    if (polygons == 0 || firstBakeMs < 0) {
        state.SkipWithError("the field got no navigation mesh");
        return;
    }
    const double cached = Median(cachedMs);
    state.counters["first_bake_ms"] = firstBakeMs;
    state.counters["load_from_cache_ms"] = cached;
    std::printf(
        "nav scene load: first bake %.1f ms; with the mesh from the cache median %.1f ms (goal %.0f) "
        "over %d loads; %d polygons, %d rocks, %d agents\n",
        firstBakeMs, cached, kLoadGoalMs, kSceneLoads, polygons, kRocks, kAgents);
}
BENCHMARK(BM_NavSceneLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NavCrowdFrame(benchmark::State& state) {
    const tusk::test::TempDir dir("tusk-nav-bench");
    std::vector<double> frameMs;
    int walking = 0;
    for (auto _ : state) {
        World world(dir.Path());
        world.LoadField();
        // Two simulated seconds, in which the agents can get their paths and pick up speed before
        // the timing starts.
        for (int i = 0; i < kWarmUpFrames; ++i) world.Frame();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const auto start = Stopwatch::now();
            world.Frame();
            frameMs.push_back(std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count());
        }
        // Counted after the timed frames, to show that the crowd was really moving. Agents that
        // are slow or between two paths at that moment are left out.
        world.engine.ForEachObject([&](GameObject& object) {
            if (auto* agent = object.GetComponent<NavMeshAgent>(); agent && glm::length(agent->Velocity()) > 0.5f)
                ++walking;
        });
    }
    std::sort(frameMs.begin(), frameMs.end());
    const double median = frameMs[frameMs.size() / 2];
    // Of 1,200 sorted frames this is entry 1188, with 11 at or above it.
    const double p99 = frameMs[frameMs.size() * 99 / 100];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    std::printf(
        "nav crowd: %d agents (%d walking at the end), frame with the crowd step median %.3f ms (goal %.1f), "
        "p99 %.3f ms over %d frames\n",
        kAgents, walking, median, kCrowdGoalMs, p99, kMeasuredFrames);
}
BENCHMARK(BM_NavCrowdFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
