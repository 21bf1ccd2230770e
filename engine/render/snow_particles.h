// SnowParticles: flakes falling in a box that travels with the camera, so it always snows around the player.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

class SnowParticles : public Component {
public:
    static void Describe(ComponentTypeBuilder<SnowParticles>& type);

    int count = 1500;
    float areaSize = 36;     // metres: edge of the box of flakes around the camera
    float fallSpeed = 1.6f;  // metres per second
    float flakeSize = 0.07f; // metres
    Color color{1, 1, 1, 0.9f};
};

}  // namespace tusk
