// WaypointPath: its fields, and points read from objects when it has them.
#include "kit/path/waypoint_path.h"

#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"

namespace tusk {

void WaypointPath::Describe(ComponentTypeBuilder<WaypointPath>& type) {
    type.Field("points", &WaypointPath::points).Field("pointObjects", &WaypointPath::pointObjects);
}

size_t WaypointPath::Count() const { return pointObjects.empty() ? points.size() : pointObjects.size(); }

Vec3 WaypointPath::Point(size_t index, const Vec3& missing) const {
    if (pointObjects.empty()) return points[index];
    const GameObject* object = pointObjects[index].Get();
    return object ? object->GetTransform().Position() : missing;
}

}  // namespace tusk
