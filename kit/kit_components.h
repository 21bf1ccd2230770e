// The kit's component types, for the content registry.
#pragma once

namespace tusk {

class ComponentRegistry;

// PlayerBody, PlayerLook, FirstPersonControls, PauseMenu, Weapon, WeaponManager, AmmoReadout,
// SurfaceImpacts, BreakableProp, CharacterDamageReceiver, FallingFruit, ExplosiveBarrel, Mine,
// TouchOverlay, TargetMarkers.
void RegisterKitComponents(ComponentRegistry& registry);

}  // namespace tusk
