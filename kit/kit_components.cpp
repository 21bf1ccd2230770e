// The kit's component types, registered by name.
#include "kit/kit_components.h"

#include "engine/content/component_registry.h"
#include "kit/controls/first_person_controls.h"
#include "kit/controls/pause_menu.h"
#include "kit/controls/touch_overlay.h"
#include "kit/markers/target_markers.h"
#include "kit/markers/world_anchored_rect.h"
#include "kit/player/player_body.h"
#include "kit/player/player_look.h"
#include "kit/props/breakable_prop.h"
#include "kit/props/character_damage_receiver.h"
#include "kit/props/explosive_barrel.h"
#include "kit/props/falling_fruit.h"
#include "kit/props/mine.h"
#include "kit/scenery/prop_scatter.h"
#include "kit/weapons/ammo_readout.h"
#include "kit/weapons/surface_impacts.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"

namespace tusk {

// Registers the kit's component types, pairing each class with a name and with its Describe
// function, which is passed on here and not called. The names are plain strings beside the C++
// identifiers, so renaming a class leaves its registered name as it was, while editing a string
// changes that name.
void RegisterKitComponents(ComponentRegistry& registry) {
    // The template argument, the string and the Describe on a line belong to one class. A new kit
    // component needs its header included above and a line of its own here, since nothing in this
    // function finds types by itself.
    registry.Add<PlayerBody>("PlayerBody", &PlayerBody::Describe);
    registry.Add<PlayerLook>("PlayerLook", &PlayerLook::Describe);
    registry.Add<FirstPersonControls>("FirstPersonControls", &FirstPersonControls::Describe);
    registry.Add<PauseMenu>("PauseMenu", &PauseMenu::Describe);
    registry.Add<Weapon>("Weapon", &Weapon::Describe);
    registry.Add<WeaponManager>("WeaponManager", &WeaponManager::Describe);
    registry.Add<AmmoReadout>("AmmoReadout", &AmmoReadout::Describe);
    registry.Add<SurfaceImpacts>("SurfaceImpacts", &SurfaceImpacts::Describe);
    registry.Add<BreakableProp>("BreakableProp", &BreakableProp::Describe);
    registry.Add<CharacterDamageReceiver>("CharacterDamageReceiver", &CharacterDamageReceiver::Describe);
    registry.Add<FallingFruit>("FallingFruit", &FallingFruit::Describe);
    registry.Add<ExplosiveBarrel>("ExplosiveBarrel", &ExplosiveBarrel::Describe);
    registry.Add<Mine>("Mine", &Mine::Describe);
    registry.Add<PropScatter>("PropScatter", &PropScatter::Describe);
    // The touch controls are registered separately from FirstPersonControls, which reaches them
    // only through its optional touchOverlay reference.
    registry.Add<TouchOverlay>("TouchOverlay", &TouchOverlay::Describe);
    registry.Add<TargetMarkers>("TargetMarkers", &TargetMarkers::Describe);
    registry.Add<WorldAnchoredRect>("WorldAnchoredRect", &WorldAnchoredRect::Describe);
}

}  // namespace tusk
