// GunSelection: the gun carousel — browse the guns, buy one with coins or win it through rewarded ads;
// the gun on show is the selected gun.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Button;
class GameObject;
class ProgressStore;
class Text;

// Gun index = position in SniperPanels, specificationPanels and gunsCost, and in the player's weapon
// order. Gun 0 is never offered: the carousel moves over 1..count-1. Ownership ("GunUnlocked_N" = 1),
// the selection ("SelectedWeapon") and the unlock-all counter live in the progress store.
class GunSelection : public Component {
public:
    static void Describe(ComponentTypeBuilder<GunSelection>& type);

    // Set when the carousel first starts (the first time its panel is shown).
    static Ref<GunSelection> instance;

    std::vector<Ref<GameObject>> SniperPanels;
    std::vector<Ref<GameObject>> specificationPanels;
    int currentPanelIndex = 1;
    Ref<Button> leftButton;
    Ref<Button> rightButton;
    Ref<GameObject> selectButton;  // shown only for an owned gun; the others only for one not owned
    Ref<GameObject> buyButton;
    Ref<GameObject> coinsCost;
    Ref<GameObject> lockButton;
    Ref<GameObject> tryButton;
    Ref<Text> priceText;
    std::vector<int> gunsCost;
    Ref<Text> unlockLeftText;
    Ref<GameObject> unlockButton;

    // Buttons
    void OnLeftButtonClicked();
    void OnRightButtonClicked();
    void SelectGun();
    void BuyGun();
    void TryGun();
    void UnlockAllGuns();

    // Reward callbacks, called by the ad broker once the reward is earned.
    void AfterTryGun();
    void AfterUnlockAllGuns();

    // The three refreshes, run in this order after every change.
    void UpdatePanelVisibility();
    void UpdateButtonInteractability();
    void UpdateUIState();

protected:
    void Start() override;

private:
    ProgressStore& Progress();
    int PanelCount() const { return static_cast<int>(SniperPanels.size()); }
    bool Owned(int gunIndex);
    void Refresh();
};

}  // namespace tusk
