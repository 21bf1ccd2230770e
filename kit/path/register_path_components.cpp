// RegisterPathComponents: WaypointPath, WaypointPathMover, StandOnGround, PathAnimatorTriggers.
#include "kit/path/register_path_components.h"

#include "engine/content/component_registry.h"
#include "kit/path/path_animator_triggers.h"
#include "kit/path/stand_on_ground.h"
#include "kit/path/waypoint_path.h"
#include "kit/path/waypoint_path_mover.h"

namespace tusk {

// Adds the path components to the registry, pairing each type's name with its own Describe
// function. A field added in a Describe therefore needs no change here, while a new component type
// needs its own line.
void RegisterPathComponents(ComponentRegistry& registry) {
    registry.Add<WaypointPath>("WaypointPath", &WaypointPath::Describe);
    registry.Add<WaypointPathMover>("WaypointPathMover", &WaypointPathMover::Describe);
    registry.Add<StandOnGround>("StandOnGround", &StandOnGround::Describe);
    registry.Add<PathAnimatorTriggers>("PathAnimatorTriggers", &PathAnimatorTriggers::Describe);
}

}  // namespace tusk
