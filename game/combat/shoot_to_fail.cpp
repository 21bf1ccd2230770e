// ShootToFail: the marker's (empty) content description.
#include "game/combat/shoot_to_fail.h"

#include "engine/content/component_registry.h"

namespace tusk {

void ShootToFail::Describe(ComponentTypeBuilder<ShootToFail>&) {}

}  // namespace tusk
