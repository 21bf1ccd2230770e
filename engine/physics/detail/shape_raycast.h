// Exact ray tests against collider shapes in their own frame (private to the physics module).
#pragma once

#include <optional>

#include "engine/physics/collider_shape.h"

namespace tusk {

struct ShapeHit {
    float distance;  // along the unit direction
    Vec3 normal;     // unit, in the collider's frame
};

// `direction` is unit length. A ray starting inside a solid shape misses it.
std::optional<ShapeHit> RaycastShape(const ColliderShape& shape, const Vec3& origin, const Vec3& direction,
                                     float maxDistance);

}  // namespace tusk
