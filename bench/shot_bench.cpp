// Shot benchmark: one 8-pellet shotgun shot (rays, hook, impacts) among 500 colliders; median µs per shot.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/noise_ground.h"
#include "bench/support/random_collider.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/physics/physics_world.h"
#include "kit/weapons/surface_impacts.h"
#include "kit/weapons/weapon.h"

namespace tusk {
namespace {

constexpr int kColliders = 500;
constexpr int kShots = 5000;
constexpr float kArea = 160;  // metres across that the props and the shooters share
constexpr float kTerrainSize = 256;
constexpr int kShotsPerFrame = 50;  // spawned impacts are cleared by an untimed frame this often

// An impact or mark: an empty object, so the figure is the kit's own work and the spawn, not a model.
class EmptyTemplate final : public Template {
public:
    const std::string& Name() const override { return name; }
    Result<GameObject*> Build(Scene& scene, GameObject* parent) const override {
        return scene.CreateSleepingObject(name, parent);
    }

private:
    std::string name = "impact";
};

struct Aim {
    Vec3 origin, forward;
};

// Ground, 500 props of the three shapes (a tenth "Flesh"), and a shotgun that fires from eye height.
class Range {
public:
    Range() {
        log::SetEchoToStderr(false);
        physics = &engine.AddSystem(std::make_unique<PhysicsWorld>());
        field = AddNoiseGround(engine, kTerrainSize, 257, {.seed = 4, .amplitude = 12, .octaves = 4, .wavelength = 96});
        for (int i = 0; i < kColliders; ++i) AddProp(i);
        for (int i = 0; i < kShots; ++i) aims.push_back(NextAim());
        physics->SyncTransforms();

        GameObject& holder = *engine.CreateObject("holder");
        impacts = holder.AddComponent<SurfaceImpacts>();
        impacts->impactSeconds = impacts->markSeconds = 0;
        impacts->surfaces = {{"Flesh", &impact, nullptr}};
        impacts->fallback = {"", &impact, &impact};
        shotgun = engine.CreateObject("shotgun", &holder)->AddComponent<Weapon>();
        shotgun->pelletsPerShot = 8;
        shotgun->spread = 5;
        shotgun->range = 150;
        shotgun->onHit.AddListener([this](const RaycastHit&, Vec3, bool) { ++hookCalls; });
    }

    void AddProp(int index) {
        const float x = across(random), z = across(random);
        GameObject& prop = *engine.CreateObject("prop");
        prop.tag = index % 10 == 0 ? "Flesh" : "Untagged";
        prop.layer = index % 7 == 0 ? 1 : 0;
        prop.GetTransform().SetEulerAngles({0, 360 * unit(random), 0});
        const float halfHeight = AddRandomCollider(prop, index, random);
        prop.GetTransform().SetPosition({x, GroundAt(x, z) + halfHeight, z});
    }

    float GroundAt(float x, float z) const { return field->SampleHeight(x + kTerrainSize / 2, z + kTerrainSize / 2); }

    // From eye height, level or a little down, as a hunter shoots.
    Aim NextAim() {
        const float x = across(random), z = across(random);
        const float yaw = 6.2831853f * unit(random), pitch = glm::radians(-12 + 16 * unit(random));
        const Vec3 forward(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw));
        return {{x, GroundAt(x, z) + 1.7f, z}, forward};
    }

    void Frame() {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }

    ManualClock clock;
    Engine engine{clock};
    PhysicsWorld* physics = nullptr;
    std::shared_ptr<HeightField> field;
    EmptyTemplate impact;
    SurfaceImpacts* impacts = nullptr;
    Weapon* shotgun = nullptr;
    std::vector<Aim> aims;
    long long hookCalls = 0;
    std::mt19937 random{23};
    std::uniform_real_distribution<float> across{-kArea / 2, kArea / 2};
    std::uniform_real_distribution<float> unit{0, 1};
};

// Each shot is timed on its own: the median is the figure, the tail shows the spawning cost.
void BM_EightPelletShot(benchmark::State& state) {
    static Range range;
    range.Frame();  // the gun wakes and starts
    std::vector<double> micros(kShots);
    for (auto _ : state) {
        range.hookCalls = 0;
        for (int i = 0; i < kShots; ++i) {
            const Aim& aim = range.aims[static_cast<size_t>(i)];
            const auto start = std::chrono::steady_clock::now();
            range.shotgun->FireShot(aim.origin, aim.forward);
            const auto end = std::chrono::steady_clock::now();
            micros[static_cast<size_t>(i)] = std::chrono::duration<double, std::micro>(end - start).count();
            if (i % kShotsPerFrame == kShotsPerFrame - 1) range.Frame();
        }
    }
    std::sort(micros.begin(), micros.end());
    const double median = micros[micros.size() / 2];
    const double p99 = micros[micros.size() * 99 / 100];
    state.counters["shot_median_us"] = median;
    state.counters["shot_p99_us"] = p99;
    std::printf("8-pellet shot among %d colliders: median %.1f us, p99 %.1f us (%d shots, %.2f layer-0 hits per shot "
                "reach the hook)\n",
                kColliders, median, p99, kShots, static_cast<double>(range.hookCalls) / kShots);
}
BENCHMARK(BM_EightPelletShot)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tusk

BENCHMARK_MAIN();
