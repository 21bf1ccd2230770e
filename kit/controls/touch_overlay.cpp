// TouchOverlay: fingers to stick, look and fire.
#include "kit/controls/touch_overlay.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace tusk {
namespace {

// Turns each frame's touches into a move vector, a look delta and the fire states that the
// accessors report. Track does the work: it clears the per-frame readings, feeds the fingers that
// already own a control, offers the others to ClaimFinger, then frees each control whose finger
// was not seen. The finger ids are the state kept between frames, with kNoFinger marking a free
// control. The same pass fades the controls in or out when the last used device changes.
bool Under(const Ref<RectTransform>& rect, Vec2 position) { return rect && rect->GetScreenRect().Contains(position); }

}  // namespace

void TouchOverlay::Describe(ComponentTypeBuilder<TouchOverlay>& type) {
    type.Field("moveStick", &TouchOverlay::moveStick)
        .Field("stickKnob", &TouchOverlay::stickKnob)
        .Field("lookArea", &TouchOverlay::lookArea)
        .Field("fireButton", &TouchOverlay::fireButton)
        .Field("controlsGroup", &TouchOverlay::controlsGroup)
        .Field("stickRadius", &TouchOverlay::stickRadius);
}

void TouchOverlay::OnDisable() { ReleaseAll(); }

void TouchOverlay::Update() { Track(); }

void TouchOverlay::Track() {
    const Engine& engine = GetEngine();
    // A second pass in one frame would find the firing finger already claimed and clear
    // firePressed, losing the press.
    if (trackedFrame == engine.time.frameCount) return;
    trackedFrame = engine.time.frameCount;
    const Input& input = engine.input;
    SetTouchMode(input.TouchIsLastUsed());
    look = {0, 0};
    firePressed = false;
    bool stickHeld = false, lookHeld = false, fireHeld = false;
    for (const Touch& touch : input.Touches()) {
        // An ended touch sets no held flag, so its control is freed below in this same pass.
        if (touch.phase == Touch::Phase::Ended) continue;
        if (touch.fingerId == stickFinger) {
            Steer(touch.position);
            stickHeld = true;
        } else if (touch.fingerId == lookFinger) {
            look += touch.delta;
            lookHeld = true;
        } else if (touch.fingerId == fireFinger) {
            fireHeld = true;
        } else if (ClaimFinger(touch.fingerId, touch.position)) {
            stickHeld |= touch.fingerId == stickFinger;
            lookHeld |= touch.fingerId == lookFinger;
            fireHeld |= touch.fingerId == fireFinger;
        }
    }
    // Only a release resets the knob. Before the first Steer, knobRest is still {0, 0} and would
    // displace an idle knob.
    if (!stickHeld && stickFinger != kNoFinger) {
        stickFinger = kNoFinger;
        move = {0, 0};
        if (stickKnob) stickKnob->anchoredPosition = knobRest;
    }
    if (!lookHeld) lookFinger = kNoFinger;
    if (!fireHeld) fireFinger = kNoFinger;
}

// The stick and the fire button are tried before the look area, so they win where it lies under
// them.
bool TouchOverlay::ClaimFinger(long long finger, Vec2 position) {
    if (stickFinger == kNoFinger && Under(moveStick, position)) {
        stickFinger = finger;
        Steer(position);
        return true;
    }
    if (fireFinger == kNoFinger && Under(fireButton, position)) {
        fireFinger = finger;
        firePressed = true;
        return true;
    }
    const UiSystem* ui = GetEngine().GetSystem<UiSystem>();
    if (lookFinger == kNoFinger && Under(lookArea, position) && !(ui && ui->IsPointerCaptured(finger))) {
        lookFinger = finger;
        return true;
    }
    return false;
}

// With stickRadius 70 and a canvas scale of 2 the reach is 140 pixels: a finger 70 pixels right of
// the centre gives 0.5, one 280 pixels away is cut to 1.
void TouchOverlay::Steer(Vec2 position) {
    const float radiusPixels = stickRadius * PixelsPerUnit();
    if (!moveStick || radiusPixels <= 0) return;
    Vec2 offset = (position - moveStick->GetScreenRect().Center()) / radiusPixels;
    if (const float length = glm::length(offset); length > 1) offset /= length;
    // Screen y grows downward; forward is up the screen.
    move = {offset.x, -offset.y};
    if (RectTransform* knob = stickKnob.Get()) {
        // Taken before the knob is first moved; later it would record a displaced knob.
        if (!knobRestKnown) {
            knobRest = knob->anchoredPosition;
            knobRestKnown = true;
        }
        knob->anchoredPosition = knobRest + offset * stickRadius;
    }
}

void TouchOverlay::ReleaseAll() {
    stickFinger = lookFinger = fireFinger = kNoFinger;
    move = look = {0, 0};
    firePressed = false;
    if (knobRestKnown && stickKnob) stickKnob->anchoredPosition = knobRest;
}

void TouchOverlay::SetTouchMode(bool on) {
    // touchMode starts true, so without modeKnown a first call with true would never reach the
    // group.
    if (modeKnown && on == touchMode) return;
    modeKnown = true;
    touchMode = on;
    if (CanvasGroup* group = controlsGroup.Get()) {
        group->alpha = on ? 1.0f : 0.0f;
        group->interactable = on;
        group->blocksRaycasts = on;
    }
}

float TouchOverlay::PixelsPerUnit() const {
    const Engine& engine = GetEngine();
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFor(engine.screen.width, engine.screen.height) : 1.0f;
}

}  // namespace tusk
