// ColliderShape: the scaled geometry of one collider in its own frame (the object's pose moved by its centre).
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/terrain/height_field.h"

namespace tusk {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Terrain };

    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;     // sphere, capsule
    float halfSegment = 0;   // capsule: from its centre to the centre of either cap
    int axis = 1;            // capsule: 0 X, 1 Y, 2 Z
    // Terrain: the field's corner sits at the frame's origin, stretched by `terrainScale` per axis.
    std::shared_ptr<const HeightField> terrain;
    Vec3 terrainScale{1};
};

}  // namespace tusk
