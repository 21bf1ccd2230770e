// Ray cast benchmark: 10,000 shots of 150 m over rolling terrain among 500 colliders; median µs per ray.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/noise_ground.h"
#include "bench/support/random_collider.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace tusk {
namespace {

// Times ray casts in a seeded world of noise terrain and props, first for the nearest hit with
// each ray clocked alone, then for all hits along each ray. Both benchmarks share the one Range
// that World() builds, so they fire the same rays at the same colliders. Its constructor depends
// on order: the ground comes before the props and shots that take their height from it, and the
// sync comes last.
constexpr int kColliders = 500;
constexpr int kRays = 10000;
constexpr float kRayLength = 150;
constexpr float kTerrainSize = 512;

struct Ray {
    Vec3 origin, direction;
};

// A level-sized world: 512 m of ground at 1 m cells, and rocks, trees and animals standing on it.
class Range {
public:
    Range() {
        log::SetEchoToStderr(false);
        physics = &engine.AddSystem(std::make_unique<PhysicsWorld>());
        field = AddNoiseGround(engine, kTerrainSize, 513, {.seed = 4, .amplitude = 25, .octaves = 5, .wavelength = 128});
        for (int i = 0; i < kColliders; ++i) AddProp(i);
        // Props and rays draw from one generator, so a change to kColliders or to AddProp changes
        // the rays as well.
        for (int i = 0; i < kRays; ++i) rays.push_back(Shot());
        // No engine frame runs here, so the physics world is told by hand where the props were
        // moved to.
        physics->SyncTransforms();
    }

    // The height field counts from its corner, the world from the centre: x = -200 is 56 m into
    // the field.
    float GroundAt(float x, float z) const { return field->SampleHeight(x + kTerrainSize / 2, z + kTerrainSize / 2); }

    void AddProp(int index) {
        const float x = across(random), z = across(random);
        GameObject& prop = *engine.CreateObject("prop");
        // The test for tens comes first, so prop 70 goes to layer 2, not 1. That puts 50 props on
        // layer 2, 64 on layer 1 and 386 on layer 0.
        prop.layer = index % 10 == 0 ? 2 : index % 7 == 0 ? 1 : 0;
        prop.GetTransform().SetEulerAngles({0, 360 * unit(random), 0});
        const float halfHeight = AddRandomCollider(prop, index, random);
        prop.GetComponent<Collider>()->SetIsTrigger(index % 10 == 5);
        // Done after the collider is made, since its half height lifts the prop from the ground to
        // its centre.
        prop.GetTransform().SetPosition({x, GroundAt(x, z) + halfHeight, z});
    }

    // From eye height, level or a little up or down, as a hunter shoots.
    Ray Shot() {
        const float x = across(random), z = across(random);
        // Any compass direction, and a pitch from 15 degrees down to 10 degrees up.
        const float yaw = 6.2831853f * unit(random), pitch = glm::radians(-15 + 25 * unit(random));
        // Has length 1 by construction, so kRayLength is in metres.
        const Vec3 direction(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw));
        return {{x, GroundAt(x, z) + 1.7f, z}, direction};
    }

    ManualClock clock;
    Engine engine{clock};
    PhysicsWorld* physics = nullptr;
    std::shared_ptr<HeightField> field;
    std::vector<Ray> rays;
    std::mt19937 random{17};
    std::uniform_real_distribution<float> across{-200, 200};
    std::uniform_real_distribution<float> unit{0, 1};
};

Range& World() {
    // Built on the first call, which both benchmarks make before their timed loops.
    static Range range;
    return range;
}

void BM_NearestHitRaycast(benchmark::State& state) {
    Range& range = World();
    std::vector<double> micros(kRays);
    int hits = 0;
    for (auto _ : state) {
        // Starts again on each pass, and micros is overwritten, so the counters describe the last
        // of the five.
        hits = 0;
        for (int i = 0; i < kRays; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const std::optional<RaycastHit> hit =
                range.physics->Raycast(range.rays[i].origin, range.rays[i].direction, kRayLength);
            const auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(hit);
            hits += hit.has_value();
            micros[i] = std::chrono::duration<double, std::micro>(end - start).count();
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us_per_ray"] = micros[kRays / 2];
    state.counters["p90_us"] = micros[kRays * 9 / 10];
    state.counters["p99_us"] = micros[kRays * 99 / 100];
    state.counters["hit_fraction"] = static_cast<double>(hits) / kRays;
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_NearestHitRaycast)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AllHitsRaycast(benchmark::State& state) {
    Range& range = World();
    size_t hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : range.rays) hits += range.physics->RaycastAll(ray.origin, ray.direction, kRayLength).size();
    }
    // Here hits adds up over all passes, hence the division by iterations too.
    state.counters["hits_per_ray"] = static_cast<double>(hits) / (state.iterations() * kRays);
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_AllHitsRaycast)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tusk

BENCHMARK_MAIN();
