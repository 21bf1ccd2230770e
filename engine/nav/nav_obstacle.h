// NavObstacle: marks an object agents walk around (a rock, a tree, a wall); its top is never floor.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class T>
class ComponentTypeBuilder;

class NavObstacle : public Component {
public:
    static void Describe(ComponentTypeBuilder<NavObstacle>& type);

    // A box in the object's own space, used when no geometry source knows the object.
    Vec3 center{0};
    Vec3 size{1, 1, 1};
};

}  // namespace tusk
