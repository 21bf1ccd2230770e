// PropScatter: the seeded draws and the spawning.
#include "kit/scenery/prop_scatter.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "kit/kit_field_codecs.h"

namespace tusk {

namespace {

// A small generator of our own: the standard distributions may differ between libraries, and the same
// seed must give the same ground everywhere.
class Draws {
public:
    explicit Draws(uint32_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}

    float Between(float low, float high) { return low + (high - low) * Unit(); }

private:
    float Unit() {  // splitmix64, top 24 bits: [0, 1)
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
    }

    uint64_t state;
};

constexpr int kTries = 16;  // draws for a place before it is given up (a small area, a wide clearing)

}  // namespace

void PropScatter::Describe(ComponentTypeBuilder<PropScatter>& type) {
    type.Field("seed", &PropScatter::seed)
        .Field("areaMin", &PropScatter::areaMin)
        .Field("areaMax", &PropScatter::areaMax)
        .Field("clearingMin", &PropScatter::clearingMin)
        .Field("clearingMax", &PropScatter::clearingMax)
        .Field("groups", &PropScatter::groups);
}

void PropScatter::Start() {
    Draws draws(static_cast<uint32_t>(seed));
    auto allowed = [&](Vec2 p, const ScatterGroup& group) {
        const bool inArea = glm::all(glm::greaterThanEqual(p, areaMin)) && glm::all(glm::lessThanEqual(p, areaMax));
        const Vec2 outside = glm::max(glm::max(clearingMin - p, p - clearingMax), Vec2(0));
        return inArea && (group.keepClear <= 0 || glm::length(outside) >= group.keepClear);
    };
    auto place = [&](const ScatterGroup& group, auto draw) -> std::optional<Vec2> {
        for (int attempt = 0; attempt < kTries; ++attempt) {
            const Vec2 p = draw();
            if (allowed(p, group)) return p;
        }
        return std::nullopt;
    };
    Transform& frame = GetTransform();
    for (const ScatterGroup& group : groups) {
        if (!group.prop) continue;
        for (int c = 0; c < group.clusters; ++c) {
            const auto centre = place(group, [&] {
                const float x = draws.Between(areaMin.x, areaMax.x);
                return Vec2(x, draws.Between(areaMin.y, areaMax.y));
            });
            if (!centre) continue;
            for (int n = 0; n < group.perCluster; ++n) {
                // Even over the disc: the radius grows as the square root of an even draw.
                const auto spot = n == 0 ? centre : place(group, [&] {
                    const float angle = draws.Between(0, 2 * std::numbers::pi_v<float>);
                    const float radius = group.clusterRadius * std::sqrt(draws.Between(0, 1));
                    return *centre + radius * Vec2(std::cos(angle), std::sin(angle));
                });
                const float yaw = draws.Between(0, 360), scale = draws.Between(group.scale.x, group.scale.y);
                if (!spot) continue;
                const Vec3 position = frame.TransformPoint(Vec3(spot->x, 0, spot->y));
                const Quat rotation = frame.Rotation() * Quat(glm::radians(Vec3(0, yaw, 0)));
                GameObject* copy = GetEngine().Instantiate(*group.prop, position, rotation, &GetGameObject());
                if (copy) copy->GetTransform().SetLocalScale(copy->GetTransform().LocalScale() * scale);
            }
        }
    }
}

}  // namespace tusk
