// RaycastHit: what a ray cast found, and the layer masks ray casts take.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace tusk {

class Collider;
class GameObject;
class Rigidbody;

// Objects on this layer are skipped by ray casts with the default mask.
constexpr int IgnoreRaycastLayer = 2;
constexpr uint32_t AllLayers = ~0u;
constexpr uint32_t DefaultRaycastLayers = AllLayers & ~(1u << IgnoreRaycastLayer);

constexpr bool LayerInMask(int layer, uint32_t mask) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

// The pointers are valid for the current frame only; keep a Ref to hold on to what was hit.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};  // unit, facing the ray
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* object = nullptr;  // the collider's object
    bool isTrigger = false;
    Rigidbody* rigidbody = nullptr;  // on the collider's object or its nearest ancestor that has one
};

}  // namespace tusk
