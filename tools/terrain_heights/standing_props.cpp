// StandingProps: finding the props in the scene, measuring their sinks and bending the ground under them.
#include "tools/terrain_heights/standing_props.h"

#include <algorithm>
#include <cmath>

#include "engine/terrain/height_field.h"

namespace tusk {
namespace {

// How far a pin bends the ground: two to three cells of today's terrains, so a bend stays under its
// prop's surroundings and never reaches across a valley.
constexpr double kPinRadius = 14;
// Each round moves the ground part of the way to the pins (props closer than a cell share samples and
// meet in between); the misses shrink by a good factor a round.
constexpr int kPinRounds = 40;

bool Inside(Vec2 at, Vec2 size) { return at.x >= 0 && at.y >= 0 && at.x <= size.x && at.y <= size.y; }

}  // namespace

Result<std::vector<StandingProp>> FindStandingProps(const OrderedJson& scene, const std::vector<std::string>& groups,
                                                    Vec3 terrainOrigin) {
    std::vector<StandingProp> props;
    auto add = [&](const OrderedJson& object, Vec3 offset) {
        const Vec3 at = offset + ObjectPosition(object) - terrainOrigin;
        props.push_back({object.value("template", ""), {at.x, at.z}, at.y});
    };
    for (const std::string& group : groups) {
        const auto& objects = scene["objects"];
        const auto root = std::find_if(objects.begin(), objects.end(),
                                       [&](const OrderedJson& o) { return o.value("name", "") == group; });
        if (root == objects.end()) return Error{"no root object \"" + group + "\" to stand props on the ground"};
        if (root->contains("template")) add(*root, Vec3(0));
        if (!root->contains("children")) continue;
        if (root->contains("rotation") || root->contains("scale"))
            return Error{"\"" + group + "\" is rotated or scaled; its children's places cannot be read off"};
        for (const OrderedJson& child : (*root)["children"])
            if (child.contains("template")) add(child, ObjectPosition(*root));
    }
    return props;
}

std::map<std::string, double> MeasureSinks(const std::vector<StandingProp>& props, const std::vector<double>& heights,
                                           Vec2 size, int resolution) {
    const HeightField field(size, resolution, std::vector<float>(heights.begin(), heights.end()));
    std::map<std::string, std::vector<double>> depths;
    for (const StandingProp& prop : props)
        if (Inside(prop.at, size)) depths[prop.templateName].push_back(field.SampleHeight(prop.at.x, prop.at.y) - prop.base);
    std::map<std::string, double> sinks;
    for (auto& [name, values] : depths) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        sinks[name] = std::round(values[values.size() / 2] * 100) / 100;
    }
    return sinks;
}

void PinUnderProps(std::vector<double>& heights, Vec2 size, int resolution, const std::vector<StandingProp>& props,
                   const std::map<std::string, double>& sinks) {
    const Vec2 spacing = size / static_cast<float>(resolution - 1);
    const int reach = static_cast<int>(std::ceil(kPinRadius / std::min(spacing.x, spacing.y)));
    for (int round = 0; round < kPinRounds; ++round) {
        const HeightField field(size, resolution, std::vector<float>(heights.begin(), heights.end()));
        // Per sample, the misses of the pins around it weighted by closeness, and the sum of those weights.
        std::vector<double> pull(heights.size(), 0.0), weight(heights.size(), 0.0);
        for (const StandingProp& prop : props) {
            if (!Inside(prop.at, size)) continue;
            const auto sink = sinks.find(prop.templateName);
            const double miss = prop.base + (sink == sinks.end() ? 0 : sink->second) - field.SampleHeight(prop.at.x, prop.at.y);
            const int cx = static_cast<int>(prop.at.x / spacing.x), cz = static_cast<int>(prop.at.y / spacing.y);
            for (int z = std::max(cz - reach, 0); z <= std::min(cz + reach + 1, resolution - 1); ++z) {
                for (int x = std::max(cx - reach, 0); x <= std::min(cx + reach + 1, resolution - 1); ++x) {
                    const double r = glm::length(Vec2(x * spacing.x, z * spacing.y) - prop.at) / kPinRadius;
                    if (r >= 1) continue;
                    const double w = std::pow(1 - r * r, 3);
                    pull[static_cast<size_t>(z) * resolution + x] += w * miss;
                    weight[static_cast<size_t>(z) * resolution + x] += w;
                }
            }
        }
        // Where pins crowd, their misses are averaged; alone, a pin bends the ground by its bump's shape.
        for (size_t s = 0; s < heights.size(); ++s) heights[s] += pull[s] / std::max(weight[s], 1.0);
    }
}

}  // namespace tusk
