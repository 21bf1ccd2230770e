// NavWalkable: its content fields.
#include "engine/nav/nav_walkable.h"

#include "engine/content/field_codecs.h"

namespace tusk {

void NavWalkable::Describe(ComponentTypeBuilder<NavWalkable>& type) {
    type.Field("center", &NavWalkable::center).Field("size", &NavWalkable::size);
}

}  // namespace tusk
