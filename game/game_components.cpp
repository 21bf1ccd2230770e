// The game's component types, listed once.
#include "game/game_components.h"

#include "engine/content/component_registry.h"
#include "game/combat/ammo_monitor.h"
#include "game/combat/animal_chase.h"
#include "game/combat/anim_without_animator.h"
#include "game/combat/body_shot_script.h"
#include "game/combat/bullet_new.h"
#include "game/combat/gun_switch.h"
#include "game/combat/hunting_bot.h"
#include "game/combat/idamageable_jeep.h"
#include "game/combat/i_damageable.h"
#include "game/combat/i_damageable_helicopter.h"
#include "game/combat/soldier_health.h"
#include "game/combat/soldier_health_decrease.h"
#include "game/combat/spawn_animal.h"
#include "game/mission/level.h"
#include "game/combat/shoot_to_fail.h"
#include "game/combat/shot_resolver.h"
#include "game/combat/weapon_loadout.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_manager_heli.h"
#include "game/mission/level_helicopter.h"
#include "game/mission/game_manager_runner.h"
#include "game/mission/gun_unlock.h"
#include "game/mission/level_jeep.h"
#include "game/mission/win_fail_animation.h"
#include "game/monetization/ad_manager.h"
#include "game/monetization/analytics_init.h"
#include "game/monetization/home_screen.h"

namespace tusk {

// Fills the given registry with the game's component types, one Add call per type. Each call ties
// together a text name, the C++ class as template argument and that class's static Describe
// function, which lists the fields and methods reachable by name. The function keeps no state of
// its own and only writes to the registry passed in. To add a component here, include its header,
// give the class a Describe, and add one line.
void RegisterGameComponents(ComponentRegistry& registry) {
    // The compiler checks the class and the function but not the text, so a misspelled name still
    // builds. Renaming a class leaves its text name unchanged until the string is edited too.
    registry.Add<GameManager>("GameManager", &GameManager::Describe);
    registry.Add<WinFailAnimation>("WinFailAnimation", &WinFailAnimation::Describe);
    registry.Add<GunUnlock>("GunUnlock", &GunUnlock::Describe);
    registry.Add<Level>("Level", &Level::Describe);
    registry.Add<IDamageable>("IDamageable", &IDamageable::Describe);
    registry.Add<AnimWithoutAnimator>("AnimWithoutAnimator", &AnimWithoutAnimator::Describe);
    registry.Add<ShotResolver>("ShotResolver", &ShotResolver::Describe);
    registry.Add<ShootToFail>("ShootToFail", &ShootToFail::Describe);
    registry.Add<AmmoMonitor>("AmmoMonitor", &AmmoMonitor::Describe);
    registry.Add<BulletNew>("BulletNew", &BulletNew::Describe);
    registry.Add<BodyShotScript>("BodyShotScript", &BodyShotScript::Describe);
    registry.Add<WeaponLoadout>("WeaponLoadout", &WeaponLoadout::Describe);
    registry.Add<GunSwitch>("GunSwitch", &GunSwitch::Describe);
    registry.Add<HuntingBot>("HuntingBot", &HuntingBot::Describe);
    // The helicopter and runner managers are registered as types of their own, beside GameManager,
    // so a field or method added to GameManager::Describe is not thereby described for them.
    registry.Add<GameManagerHeli>("GameManagerHeli", &GameManagerHeli::Describe);
    registry.Add<LevelHelicopter>("LevelHelicopter", &LevelHelicopter::Describe);
    registry.Add<IDamageableHelicopter>("IDamageableHelicopter", &IDamageableHelicopter::Describe);
    registry.Add<SpawnAnimal>("SpawnAnimal", &SpawnAnimal::Describe);
    registry.Add<AnimalChase>("AnimalChase", &AnimalChase::Describe);
    registry.Add<SoldierHealth>("SoldierHealth", &SoldierHealth::Describe);
    registry.Add<SoldierHealthDecrease>("SoldierHealthDecrease", &SoldierHealthDecrease::Describe);
    registry.Add<HomeScreen>("HomeScreen", &HomeScreen::Describe);
    registry.Add<AdManager>("AdManager", &AdManager::Describe);
    registry.Add<AnalyticsInit>("AnalyticsInit", &AnalyticsInit::Describe);
    registry.Add<GameManagerRunner>("GameManagerRunner", &GameManagerRunner::Describe);
    registry.Add<LevelJeep>("LevelJeep", &LevelJeep::Describe);
    // The name follows the class's own spelling, with a lower-case "d", unlike "IDamageable" and
    // "IDamageableHelicopter" above; string comparison in C++ is case-sensitive, so keep the
    // difference in mind when searching or editing.
    registry.Add<IdamageableJeep>("IdamageableJeep", &IdamageableJeep::Describe);
}

}  // namespace tusk
