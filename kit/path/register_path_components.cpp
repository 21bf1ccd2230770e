// RegisterPathComponents: WaypointPathMover, StandOnGround.
#include "kit/path/register_path_components.h"

#include "engine/content/component_registry.h"
#include "kit/path/stand_on_ground.h"
#include "kit/path/waypoint_path_mover.h"

namespace tusk {

void RegisterPathComponents(ComponentRegistry& registry) {
    registry.Add<WaypointPathMover>("WaypointPathMover", &WaypointPathMover::Describe);
    registry.Add<StandOnGround>("StandOnGround", &StandOnGround::Describe);
}

}  // namespace tusk
