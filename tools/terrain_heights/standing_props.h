// StandingProps: the objects of a scene that stand on its terrain, and the ground kept under each of them.
//
// Trees, rocks and animals were placed on the land by hand, each a little into it. A generated land only
// approximates the hand-shaped one, so the ground under every prop is pinned to where the prop stands:
// its height plus how deep props of its template sit (their "sink"). The ground is bent toward the pins
// by smooth bumps a few cells wide, so the land around a prop keeps its generated shape.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tools/terrain_heights/json_file.h"

namespace tusk {

struct StandingProp {
    std::string templateName;
    Vec2 at;      // in the terrain's local space (x, z)
    double base;  // the height the prop stands at, in the terrain's local space
};

// The template instances among the root objects named in `groups` and their children. Children are
// placed by their parent's position only, so a group that has them may not be rotated or scaled.
Result<std::vector<StandingProp>> FindStandingProps(const OrderedJson& scene, const std::vector<std::string>& groups,
                                                    Vec3 terrainOrigin);

// How deep the props of each template sit in `heights`: the median over them of ground minus base.
std::map<std::string, double> MeasureSinks(const std::vector<StandingProp>& props, const std::vector<double>& heights,
                                           Vec2 size, int resolution);

// Bends `heights` so that the ground under every prop inside the terrain is its base plus its template's
// sink (0 for a template not listed).
void PinUnderProps(std::vector<double>& heights, Vec2 size, int resolution, const std::vector<StandingProp>& props,
                   const std::map<std::string, double>& sinks);

}  // namespace tusk
