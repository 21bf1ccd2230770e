// TouchOverlay: the on-screen controls — move stick, look area and fire button; reload, scope and next-gun buttons.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class CanvasGroup;
class RectTransform;

// Sits on the overlay's root object, which the game shows and hides as one object (SetActive).
// The reload, scope and next-gun buttons are ordinary Buttons under it, bound in content to the
// weapon manager's methods; this component reads the fingers for the rest. A finger belongs to the
// control it came down on until it lifts: the stick, the fire button, or the look area (where a
// press the UI took, such as on a button, does not count).
//
// While mouse and keyboard are in use, the controls fade out through `controlsGroup` (and let
// presses through); the first touch brings them back.
class TouchOverlay : public Component {
public:
    static void Describe(ComponentTypeBuilder<TouchOverlay>& type);

    Ref<RectTransform> moveStick;
    Ref<RectTransform> stickKnob;  // follows the steering finger, at most stickRadius from the centre
    Ref<RectTransform> lookArea;
    Ref<RectTransform> fireButton;
    Ref<CanvasGroup> controlsGroup;
    float stickRadius = 70;  // canvas units

    // Reads this frame's fingers, once per frame whoever asks first (its own Update, or a reader
    // whose Update runs earlier); the readings below are this frame's after it.
    void Track();

    // x to the right, y forward (up the screen), length at most 1.
    Vec2 MoveVector() const { return move; }
    // Pixels the look finger moved this frame.
    Vec2 LookDelta() const { return look; }
    bool FireHeld() const { return fireFinger != kNoFinger; }
    bool FirePressed() const { return firePressed; }
    bool ShowsTouchControls() const { return touchMode; }

protected:
    void OnDisable() override;
    void Update() override;

private:
    static constexpr long long kNoFinger = std::numeric_limits<long long>::min();

    void SetTouchMode(bool on);
    // Gives a new finger to the control under it; true when one took it.
    bool ClaimFinger(long long finger, Vec2 position);
    void Steer(Vec2 position);
    void ReleaseAll();
    float PixelsPerUnit() const;

    long long stickFinger = kNoFinger;
    long long lookFinger = kNoFinger;
    long long fireFinger = kNoFinger;
    Vec2 knobRest{0, 0};  // canvas units
    bool knobRestKnown = false;
    Vec2 move{0, 0};
    Vec2 look{0, 0};
    bool firePressed = false;
    bool touchMode = true;
    bool modeKnown = false;
    uint64_t trackedFrame = ~uint64_t{0};
};

}  // namespace tusk
