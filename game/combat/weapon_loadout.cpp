// WeaponLoadout: the first gun and the look limits from the stored selections.
#include "game/combat/weapon_loadout.h"

#include <string>

#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "game/progress/progress_keys.h"
#include "kit/player/player_look.h"
#include "kit/weapons/weapon_manager.h"

namespace tusk {
namespace {

constexpr float kFreeTurnDegrees = 360;

// Gun 1 is free: owned before the carousel has ever written its key.
bool GunOwned(const ProgressStore& store, int gunIndex) {
    const std::string key = GunUnlockedKey(gunIndex);
    if (gunIndex == kFreeGunIndex && !store.HasKey(key)) return true;
    return store.GetInt(key) == 1;
}

// Runs as the manager's first start-up step, before it shows its first gun.
void ChooseFirstWeapon(WeaponManager& manager, bool onGround) {
    const ProgressStore& store = GameProgress(manager.GetEngine());
    if (onGround) {
        const int selected = SelectedWeapon(store);
        log::Write(std::to_string(selected));
        manager.firstWeaponIndex = selected;
    } else {
        manager.firstWeaponIndex = WeaponLoadout::kHelicopterGunIndex;
    }
    // The next-gun cycle holds the guns bought or won, and the one carried in (a gun on trial, or the
    // helicopter's): a gun not paid for is not picked up on the way.
    manager.cycle.clear();
    for (int gun = 0; gun < manager.WeaponCount(); ++gun)
        if (gun == manager.firstWeaponIndex || GunOwned(store, gun)) manager.cycle.push_back(gun);
}

}  // namespace

void WeaponLoadout::Describe(ComponentTypeBuilder<WeaponLoadout>&) {}

bool WeaponLoadout::SelectedModeIsOnGround() const {
    const int mode = GameProgress(GetEngine()).GetInt(progress_key::kSelectedMode);
    return mode == game_mode::kHunting || mode == game_mode::kJeep;
}

void WeaponLoadout::Awake() {
    const bool onGround = SelectedModeIsOnGround();
    if (PlayerLook* look = GetGameObject().GetComponent<PlayerLook>(); look && onGround) {
        look->minimumX = -kFreeTurnDegrees;
        look->maximumX = kFreeTurnDegrees;
    }
    if (WeaponManager* manager = GetGameObject().GetComponentInChildren<WeaponManager>(true)) {
        Ref<WeaponManager> holder(manager);
        manager->onStartup.AddListener([holder, onGround] {
            if (WeaponManager* found = holder.Get()) ChooseFirstWeapon(*found, onGround);
        });
    }
}

}  // namespace tusk
