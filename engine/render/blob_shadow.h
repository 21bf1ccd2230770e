// BlobShadow: a soft dark patch on the ground right under its object (characters, animals, vehicles).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

class BlobShadow : public Component {
public:
    static void Describe(ComponentTypeBuilder<BlobShadow>& type);

    float radius = 0.6f;     // metres
    float opacity = 0.45f;   // at the centre
    // The ground under the object is the terrain there; where there is none, this height.
    float groundHeight = 0;
};

}  // namespace tusk
