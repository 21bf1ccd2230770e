// AmmoReadout: the ammunition read-out — the current gun's magazine and reserve in the weapon manager's texts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Image;
class WeaponManager;

// Sits beside the WeaponManager. Every frame (after the guns have fired) it copies the current gun's
// counts, writes "magazine / reserve" into the ammunition text and its shadow, shows the gun's picture
// in gunPicture (when it has one), then runs onRefreshed,
// where the game adds its own per-frame step. Hiding it only makes the two texts transparent: it
// keeps refreshing, and so keeps running onRefreshed.
class AmmoReadout : public Component {
public:
    static void Describe(ComponentTypeBuilder<AmmoReadout>& type);

    int magazineCount = 0;
    int reserveCount = 0;
    Ref<Image> gunPicture;  // optional; hidden and shown with the texts
    Event<> onRefreshed;

    // The ammunition-text switch: colour alpha 1 (shown) or 0 (hidden) for the text, its shadow and
    // the gun's picture.
    void ShowAmmoText(bool show);
    bool IsShown() const { return shown; }

protected:
    void LateUpdate() override;

private:
    void Refresh(WeaponManager& manager);

    bool shown = true;
};

}  // namespace tusk
