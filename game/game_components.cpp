// The game's component types, listed once.
#include "game/game_components.h"

#include "engine/content/component_registry.h"
#include "game/combat/anim_without_animator.h"
#include "game/combat/i_damageable.h"
#include "game/combat/level.h"
#include "game/mission/game_manager.h"
#include "game/mission/gun_unlock.h"
#include "game/mission/win_fail_animation.h"

namespace tusk {

void RegisterGameComponents(ComponentRegistry& registry) {
    registry.Add<GameManager>("GameManager", &GameManager::Describe);
    registry.Add<WinFailAnimation>("WinFailAnimation", &WinFailAnimation::Describe);
    registry.Add<GunUnlock>("GunUnlock", &GunUnlock::Describe);
    registry.Add<Level>("Level", &Level::Describe);
    registry.Add<IDamageable>("IDamageable", &IDamageable::Describe);
    registry.Add<AnimWithoutAnimator>("AnimWithoutAnimator", &AnimWithoutAnimator::Describe);
}

}  // namespace tusk
