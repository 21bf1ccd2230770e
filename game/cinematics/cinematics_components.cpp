// The cinematics' component types, listed once.
#include "game/cinematics/cinematics_components.h"

#include "engine/content/component_registry.h"
#include "game/cinematics/mount_player_to_jeep.h"

namespace tusk {

void RegisterCinematicsComponents(ComponentRegistry& registry) {
    registry.Add<MountPlayerToJeep>("MountPlayerToJeep", &MountPlayerToJeep::Describe);
}

}  // namespace tusk
