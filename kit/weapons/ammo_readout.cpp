// AmmoReadout: copying the counts and writing the texts.
#include "kit/weapons/ammo_readout.h"

#include <fmt/format.h>

#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"

namespace tusk {

// Keeps the ammunition display in step with the gun in hand. LateUpdate finds the WeaponManager on
// the same object and Refresh pulls the counts from its current weapon, so nothing here changes
// ammunition. The `shown` flag links the switch to the per-frame refresh.
void AmmoReadout::Describe(ComponentTypeBuilder<AmmoReadout>& type) {
    type.Field("gunPicture", &AmmoReadout::gunPicture).Method("ShowAmmoText", &AmmoReadout::ShowAmmoText);
}

void AmmoReadout::ShowAmmoText(bool show) {
    // Refresh sets the picture's alpha again every frame from this flag; without it a hidden
    // picture would come back on the next frame.
    shown = show;
    if (Image* picture = gunPicture.Get()) picture->color.a = show ? 1.0f : 0.0f;
    const WeaponManager* manager = GetGameObject().GetComponent<WeaponManager>();
    if (!manager) return;
    for (Text* text : {manager->ammoText.Get(), manager->ammoTextShadow.Get()})
        if (text) text->color.a = show ? 1.0f : 0.0f;
}

void AmmoReadout::LateUpdate() {
    if (WeaponManager* manager = GetGameObject().GetComponent<WeaponManager>()) Refresh(*manager);
    // Runs even when no manager was found.
    onRefreshed.Invoke();
}

void AmmoReadout::Refresh(WeaponManager& manager) {
    // With no current weapon the last counts stay and are still written below.
    if (const Weapon* weapon = manager.CurrentWeapon()) {
        magazineCount = weapon->magazineCount;
        reserveCount = weapon->reserveCount;
        if (Image* picture = gunPicture.Get()) {
            picture->icon = weapon->picture;
            picture->color.a = shown && !weapon->picture.empty() ? 1.0f : 0.0f;  // no picture: no blank card
        }
    }
    const std::string line = fmt::format("{} / {}", magazineCount, reserveCount);
    for (Text* text : {manager.ammoText.Get(), manager.ammoTextShadow.Get()})
        if (text) text->SetText(line);
}

}  // namespace tusk
