// GunSwitch: the next-gun button of a mission.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Button;
class WeaponManager;

// A click only picks the gun after the current one among the guns the player may cycle through (the
// weapon manager's cycle, wrapping round); the switch itself is GSwitch, bound separately in the scene,
// so before any click it goes to gun 0.
class GunSwitch : public Component {
public:
    static void Describe(ComponentTypeBuilder<GunSwitch>& type);

    Ref<WeaponManager> weaponScript;  // found in the scene at start
    Ref<Button> switchButton;
    int nextWeaponIndex = 0;

    void SwitchWeaponButtonClick();
    void GSwitch();

protected:
    void Start() override;

private:
    WeaponManager* FindWeaponManager() const;
};

}  // namespace tusk
