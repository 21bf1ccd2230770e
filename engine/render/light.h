// Light: the sun. It shines along its object's forward (-Z); its colour tints the sky look's sunlight.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

class Light : public Component {
public:
    static void Describe(ComponentTypeBuilder<Light>& type);

    Color color{1, 1, 1, 1};
    float intensity = 1;
    // Multiplies the ambient light the sky look gives (sky above, ground below).
    Color ambientColor{1, 1, 1, 1};
};

}  // namespace tusk
