// The game's component types, for the content registry.
#pragma once

namespace tusk {

class ComponentRegistry;

// GameManager, WinFailAnimation, GunUnlock, Level, IDamageable, AnimWithoutAnimator, ShotResolver,
// ShootToFail, AmmoMonitor, BulletNew, BodyShotScript, WeaponLoadout, GunSwitch, HuntingBot, and the ad
// broker's HomeScreen, AdManager and AnalyticsInit, and the cut-scene players.
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace tusk
