// SceneTerrain: reads and replaces a terrain component's fields in the parsed scene; nothing else is touched.
#include "tools/terrain_heights/scene_terrain.h"

namespace tusk {

// Finds a terrain by its root object's name and gives access to its fields inside the caller's
// scene. The result refers to nodes of that scene, so the scene must outlive it, and adding
// objects or components may move those nodes.
Result<SceneTerrain> SceneTerrain::Find(OrderedJson& scene, const std::string& object) {
    if (!scene.contains("objects") || !scene["objects"].is_array()) return Error{"the scene has no objects"};
    for (OrderedJson& candidate : scene["objects"]) {
        // An object with the right name but no components is passed over, and the search goes on
        // to later ones.
        if (candidate.value("name", "") != object || !candidate.contains("components")) continue;
        for (OrderedJson& component : candidate["components"]) {
            if (component.value("type", "") != "TerrainCollider") continue;
            if (!component.contains("size") || !component.contains("resolution"))
                return Error{"the terrain of \"" + object + "\" names no size or resolution"};
            // Mere presence is refused, even a scale of 1, since the accessors report only
            // position and size.
            if (candidate.contains("rotation") || candidate.contains("scale"))
                return Error{"the terrain of \"" + object + "\" is rotated or scaled"};
            return SceneTerrain(candidate, component);
        }
    }
    return Error{"no root object \"" + object + "\" with a TerrainCollider"};
}

Vec3 SceneTerrain::Origin() const { return ObjectPosition(*object); }

Vec2 SceneTerrain::Size() const {
    const OrderedJson& size = (*component)["size"];
    return {size.at(0).get<float>(), size.at(1).get<float>()};
}

int SceneTerrain::Resolution() const { return (*component)["resolution"].get<int>(); }

// Without stored heights the result is empty, not zeros, so check its size before indexing.
std::vector<double> SceneTerrain::Heights() const {
    return component->contains("heights") ? (*component)["heights"].get<std::vector<double>>() : std::vector<double>{};
}

// Changes only the scene in memory, adding the field if it is absent; the count is not compared
// with the resolution.
void SceneTerrain::SetHeights(const std::vector<double>& heights) { (*component)["heights"] = heights; }

}  // namespace tusk
