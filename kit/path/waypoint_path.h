// WaypointPath: a line of points that any number of movers walk, each from its own start point.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tusk {

template <class T>
class ComponentTypeBuilder;
class GameObject;

// One herd walks one loop: the points live here once, and each mover says where on it it begins.
class WaypointPath : public Component {
public:
    static void Describe(ComponentTypeBuilder<WaypointPath>& type);

    // World points, in order.
    std::vector<Vec3> points;
    // When set, these objects are the points instead, followed wherever they are now.
    std::vector<Ref<GameObject>> pointObjects;

    size_t Count() const;
    // A point whose object is gone stands at `missing`.
    Vec3 Point(size_t index, const Vec3& missing) const;
};

}  // namespace tusk
