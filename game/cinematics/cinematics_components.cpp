// The cinematics' component types, listed once.
#include "game/cinematics/cinematics_components.h"

#include "engine/content/component_registry.h"
#include "game/cinematics/cut_scene_animator.h"
#include "game/cinematics/cut_scene_animator_spline.h"
#include "game/cinematics/cut_scene_hunt_spline.h"
#include "game/cinematics/edge_climb_trigger_activate.h"
#include "game/cinematics/env_manager.h"
#include "game/cinematics/jeep_movement.h"
#include "game/cinematics/mount_player_to_jeep.h"
#include "game/cinematics/plane_script.h"

namespace tusk {

// Ties each cinematics component type to its content name and to the Describe that binds its
// fields. Each type has its own entry, so a new one must be added here as well as declared.
void RegisterCinematicsComponents(ComponentRegistry& registry) {
    registry.Add<CutSceneAnimator>("CutSceneAnimator", &CutSceneAnimator::Describe);
    // The base type's entry does not cover this one: Describe is static, so the derived type has
    // its own, which lists the inherited clips and sound again beside its path.
    registry.Add<CutSceneAnimatorSpline>("CutSceneAnimatorSpline", &CutSceneAnimatorSpline::Describe);
    registry.Add<CutSceneHuntSpline>("CutSceneHuntSpline", &CutSceneHuntSpline::Describe);
    registry.Add<MountPlayerToJeep>("MountPlayerToJeep", &MountPlayerToJeep::Describe);
    registry.Add<JeepMovement>("JeepMovement", &JeepMovement::Describe);
    registry.Add<PlaneScript>("PlaneScript", &PlaneScript::Describe);
    registry.Add<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate", &EdgeClimbTriggerActivate::Describe);
    registry.Add<EnvManager>("EnvManager", &EnvManager::Describe);
}

}  // namespace tusk
