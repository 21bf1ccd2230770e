// Input state.
#include "engine/core/input.h"

#include "engine/core/input_event.h"
#include "engine/core/input_owner.h"

namespace tusk {

// Clears only what lasts one frame; held keys and buttons, touches and the mouse position carry
// over. It has to run before the frame's events are fed in, or their presses and movement would be
// lost.
void Input::BeginFrame() {
    pressedThisFrame.clear();
    releasedThisFrame.clear();
    for (bool& p : mousePressed) p = false;
    mouseDelta = {0, 0};
    wheel = 0;
    pointerEvents.clear();
    focusLost = false;
    // A finger still down counts as use even without new events; a key press or mouse event later
    // in the frame switches this back.
    if (!touches.empty()) touchLastUsed = true;
}

void Input::KeyDown(const KeyName& key) {
    if (tap) tap->Seen(KeyEvent{key, true});
    if (owner) return owner->OwnedKey(key, true);
    // A repeated KeyDown for a held key inserts nothing, so it is not a second press. Down and up
    // within one frame leave the key in both frame sets but not in held.
    if (held.insert(key).second) pressedThisFrame.insert(key);
    touchLastUsed = false;
}

void Input::KeyUp(const KeyName& key) {
    if (tap) tap->Seen(KeyEvent{key, false});
    if (owner) return owner->OwnedKey(key, false);
    // After SetOwner has emptied held, the late physical release finds nothing to erase and is not
    // reported twice.
    if (held.erase(key)) releasedThisFrame.insert(key);
}

void Input::MouseMoved(Vec2 position, Vec2 delta) {
    if (tap) tap->Seen(MouseMoveEvent{position, delta});
    if (owner) return;  // the owner follows the pointer through its move events
    mousePosition = position;
    // Several moves in a frame add up, (2, 0) and (3, 1) giving (5, 1), while the position keeps
    // only the last.
    mouseDelta += delta;
    touchLastUsed = false;
}

void Input::MouseButton(int button, bool down) {
    if (tap) tap->Seen(MouseButtonEvent{button, down});
    if (owner || button < 0 || button >= 3) return;
    if (down && !mouseHeld[button]) mousePressed[button] = true;
    mouseHeld[button] = down;
    touchLastUsed = false;
}

void Input::MouseWheel(float steps) {
    if (tap) tap->Seen(MouseWheelEvent{steps});
    if (!owner) wheel += steps;
}

void Input::SetTouches(std::vector<Touch> frameTouches) {
    if (tap) tap->Seen(TouchesEvent{frameTouches});
    // Emptied rather than returned early, so the game's touch list is replaced by an empty one.
    if (owner) frameTouches.clear();
    touches = std::move(frameTouches);
}

void Input::AddPointerEvent(const PointerEvent& event) {
    if (tap) tap->Seen(event);
    if (owner) return owner->OwnedPointer(event);
    pointerEvents.push_back(event);
}

void Input::SetOwner(InputOwner* newOwner) {
    // Only taking over from the game releases anything; passing from one owner to another just
    // swaps the pointer.
    if (newOwner && !owner) {
        // Released as far as the game can tell, so nothing keeps firing or walking under the cover.
        releasedThisFrame.insert(held.begin(), held.end());
        held.clear();
        for (bool& h : mouseHeld) h = false;
        touches.clear();
        mouseDelta = {0, 0};
        wheel = 0;
    }
    owner = newOwner;
}

void Input::SetFocused(bool nowFocused) {
    if (tap) tap->Seen(FocusEvent{nowFocused});
    // Only the change from focused to unfocused counts, so a repeated false does not raise it
    // again in later frames.
    if (focused && !nowFocused) focusLost = true;
    focused = nowFocused;
}

void Input::Apply(const KeyEvent& event) {
    // Replayed events take the same path as live ones, so the tap and the owner receive them too.
    if (event.down) KeyDown(event.key);
    else KeyUp(event.key);
}
void Input::Apply(const MouseMoveEvent& event) { MouseMoved(event.position, event.delta); }
void Input::Apply(const MouseButtonEvent& event) { MouseButton(event.button, event.down); }
void Input::Apply(const MouseWheelEvent& event) { MouseWheel(event.steps); }
void Input::Apply(const TouchesEvent& event) { SetTouches(event.touches); }
void Input::Apply(const FocusEvent& event) { SetFocused(event.focused); }

}  // namespace tusk
