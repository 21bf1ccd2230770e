// NavObstacle: its content fields.
#include "engine/nav/nav_obstacle.h"

#include "engine/content/field_codecs.h"

namespace tusk {

void NavObstacle::Describe(ComponentTypeBuilder<NavObstacle>& type) {
    type.Field("center", &NavObstacle::center).Field("size", &NavObstacle::size);
}

}  // namespace tusk
