// PropScatter: a ground's props strewn at random when it first starts, the same for the same seed.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class T>
class ComponentTypeBuilder;
class Template;

// One kind of prop: `clusters` places, each with `perCluster` copies within `clusterRadius` metres of
// it (one copy at the place itself when the radius is 0). With `keepClear` above 0 no copy comes within
// that many metres of the scatter's clearing, where the player stands and the game plays; with 0 (low
// grass, flowers) the copies go anywhere.
struct ScatterGroup {
    const Template* prop = nullptr;
    int clusters = 0;
    int perCluster = 1;
    float clusterRadius = 0;
    Vec2 scale{1, 1};  // each copy is scaled evenly by a share drawn between these
    float keepClear = 0;
};

// Spawns every group's copies as its own children, anywhere in the rectangle `areaMin`..`areaMax` (x, z
// in the object's space) at height 0 there, each turned at random about the vertical. A StandOnGround
// with `eachChild` after it on the same object then sets them on the terrain: its Start runs after
// this one's. Content names a few groups instead of every prop, and the seed keeps the look.
class PropScatter : public Component {
public:
    static void Describe(ComponentTypeBuilder<PropScatter>& type);

    int seed = 1;
    Vec2 areaMin{-100, -100};
    Vec2 areaMax{100, 100};
    Vec2 clearingMin{0, 0};  // the clearing's rectangle, x and z in the object's space
    Vec2 clearingMax{0, 0};
    std::vector<ScatterGroup> groups;

protected:
    void Start() override;
};

}  // namespace tusk
