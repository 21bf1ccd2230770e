// GunUnlock: the post-win panel that reveals one of five guns a third at a time, one step per win.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;
class Image;
class Text;

// Sits on the mission controller's GunUnlockPanel and runs its step the first time the panel is shown.
// Wins through the panel are counted in "Count" (0..15): gun slot = Count / 3, step = Count % 3, and each
// step shrinks the lock overlay from full to 0.7, 0.4 or nothing. Every way out of the panel continues
// the controller's win: the continue and decline buttons are bound to it in the scene, the ad through
// AfterAdUnlockWinGun.
class GunUnlock : public Component {
public:
    static void Describe(ComponentTypeBuilder<GunUnlock>& type);

    static Ref<GunUnlock> instance;

    Ref<GameObject> adButton;        // offers the fully revealed gun for a rewarded ad
    Ref<GameObject> noButton;        // declines it
    Ref<GameObject> continueButton;  // shown while the gun is still partly covered
    int count = 0;                   // "Count" as read when the panel started
    Ref<Image> gunLockImage;         // the overlay being shrunk: 1 covers the gun, 0 reveals it
    Ref<Text> percentageText;

    void AdUnlockWinGunM1();
    void AfterAdUnlockWinGun();
    void CheckFunction();
    void StartFillTransition(float targetFill, float duration);

protected:
    void Awake() override;
    void Start() override;

private:
    Routine FillTransition(float targetFill, float duration);
    void ContinueTheWin();
};

}  // namespace tusk
