// SceneTerrain: the baked heights of one terrain in a scene file, found by its object's name.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tools/terrain_heights/json_file.h"

namespace tusk {

class SceneTerrain {
public:
    // The TerrainCollider of the root object named `object` in `scene`.
    static Result<SceneTerrain> Find(OrderedJson& scene, const std::string& object);

    // Where the terrain's corner sample sits in the scene.
    Vec3 Origin() const;
    Vec2 Size() const;
    int Resolution() const;
    std::vector<double> Heights() const;
    void SetHeights(const std::vector<double>& heights);

private:
    SceneTerrain(const OrderedJson& object, OrderedJson& component) : object(&object), component(&component) {}
    const OrderedJson* object;
    OrderedJson* component;
};

}  // namespace tusk
