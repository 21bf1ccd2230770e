// NavWalkable: marks an object whose geometry agents may walk on (ground, terrain, ramps).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class T>
class ComponentTypeBuilder;

class NavWalkable : public Component {
public:
    static void Describe(ComponentTypeBuilder<NavWalkable>& type);

    // A box in the object's own space, used when no geometry source knows the object.
    // A size of 0 means the geometry comes from the sources only.
    Vec3 center{0};
    Vec3 size{0};
};

}  // namespace tusk
