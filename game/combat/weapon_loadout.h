// WeaponLoadout: carries the menu's gun and mode into the player's kit when a mission scene starts.
#pragma once

#include "engine/core/component.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// Sits on the player's body beside the look controller, above the gun holder. When the body is created
// it frees the horizontal look in the on-foot and jeep modes (the helicopter keeps the scene's limits)
// and joins the weapon manager's start-up, which then picks the first gun: "SelectedWeapon" in those
// modes, the helicopter's gun (index 2) otherwise. The choice is read once per scene.
class WeaponLoadout : public Component {
public:
    static void Describe(ComponentTypeBuilder<WeaponLoadout>& type);

    static constexpr int kHelicopterGunIndex = 2;

protected:
    void Awake() override;

private:
    bool SelectedModeIsOnGround() const;
};

}  // namespace tusk
