// A random box, sphere or capsule collider for benchmark worlds (rocks, trees, animals).
#pragma once

#include <random>

namespace tusk {

class GameObject;

// Adds to `prop` a box, sphere or capsule by `index` (cycling through the three) with a random size;
// returns its half height, so the caller can stand it on the ground.
float AddRandomCollider(GameObject& prop, int index, std::mt19937& random);

}  // namespace tusk
