// Input state.
#include "engine/core/input.h"

namespace tusk {

void Input::BeginFrame() {
    pressedThisFrame.clear();
    releasedThisFrame.clear();
    for (bool& p : mousePressed) p = false;
    mouseDelta = {0, 0};
    wheel = 0;
    pointerEvents.clear();
    focusLost = false;
    if (!touches.empty()) touchLastUsed = true;
}

void Input::KeyDown(const KeyName& key) {
    if (held.insert(key).second) pressedThisFrame.insert(key);
    touchLastUsed = false;
}

void Input::KeyUp(const KeyName& key) {
    if (held.erase(key)) releasedThisFrame.insert(key);
}

void Input::MouseMoved(Vec2 position, Vec2 delta) {
    mousePosition = position;
    mouseDelta += delta;
    touchLastUsed = false;
}

void Input::MouseButton(int button, bool down) {
    if (button < 0 || button >= 3) return;
    if (down && !mouseHeld[button]) mousePressed[button] = true;
    mouseHeld[button] = down;
    touchLastUsed = false;
}

void Input::MouseWheel(float steps) { wheel += steps; }

void Input::SetFocused(bool nowFocused) {
    if (focused && !nowFocused) focusLost = true;
    focused = nowFocused;
}

}  // namespace tusk
