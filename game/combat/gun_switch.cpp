// GunSwitch: choosing and switching to the next gun.
#include "game/combat/gun_switch.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "kit/weapons/weapon_manager.h"

namespace tusk {

// Choosing and switching are separate steps joined by nextWeaponIndex: a click stores an index,
// and GSwitch selects whatever is stored. Both rely on the weapon manager found once in Start and
// do nothing without it.
void GunSwitch::Describe(ComponentTypeBuilder<GunSwitch>& type) {
    type.Field("switchButton", &GunSwitch::switchButton)
        .Field("nextWeaponIndex", &GunSwitch::nextWeaponIndex)
        .Method("SwitchWeaponButtonClick", &GunSwitch::SwitchWeaponButtonClick)
        .Method("GSwitch", &GunSwitch::GSwitch);
}

void GunSwitch::Start() {
    weaponScript = FindWeaponManager();
    if (Button* button = switchButton.Get()) {
        // The listener captures a reference instead of a bare pointer, so a click that comes after
        // this component is gone is ignored.
        Ref<GunSwitch> self(this);
        button->onClick.AddListener([self] {
            if (GunSwitch* gunSwitch = self.Get()) gunSwitch->SwitchWeaponButtonClick();
        });
    }
}

WeaponManager* GunSwitch::FindWeaponManager() const {
    WeaponManager* found = nullptr;
    GetEngine().ForEachObject([&found](GameObject& object) {
        // The walk visits the remaining objects too; this test keeps the first manager met from
        // being replaced.
        if (!found) found = object.GetComponent<WeaponManager>();
    });
    return found;
}

void GunSwitch::SwitchWeaponButtonClick() {
    const WeaponManager* manager = weaponScript.Get();
    if (!manager || manager->WeaponCount() == 0) return;
    // Clicks do not add up, since the index comes from the manager and is not counted on from the
    // stored one. With no guns the stored index stays as it was.
    nextWeaponIndex = manager->NextWeaponIndex();
}

void GunSwitch::GSwitch() {
    if (WeaponManager* manager = weaponScript.Get()) manager->SelectWeapon(nextWeaponIndex);
}

}  // namespace tusk
