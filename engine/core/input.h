// Input: the state of keyboard, mouse and touches for this frame, filled by the platform backend.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"

namespace tusk {

// Keys by name, as the platform reports them: "W", "A", "Space", "Escape", "Left Shift", "F11", "R", "Q".
using KeyName = std::string;

struct Touch {
    long long fingerId = 0;
    Vec2 position{0, 0};  // pixels, origin top-left
    Vec2 delta{0, 0};     // movement since last frame, pixels
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

class InputOwner;
class InputTap;
struct KeyEvent;
struct MouseMoveEvent;
struct MouseButtonEvent;
struct MouseWheelEvent;
struct TouchesEvent;
struct FocusEvent;

// A press or release at a point: what the UI receives, from the mouse or a finger.
struct PointerEvent {
    enum class Kind { Press, Release, Move } kind = Kind::Press;
    long long pointerId = 0;  // -1 for the mouse, the finger id for touches
    Vec2 position{0, 0};
};

class Input {
public:
    // Called by the backend (or a test, or an automation script) at the start of a frame.
    void BeginFrame();
    void KeyDown(const KeyName& key);
    void KeyUp(const KeyName& key);
    void MouseMoved(Vec2 position, Vec2 delta);
    void MouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
    void MouseWheel(float steps);
    void SetTouches(std::vector<Touch> touches);
    void AddPointerEvent(const PointerEvent& event);
    void SetFocused(bool focused);
    // The same calls from recorded values (engine/core/input_event.h).
    void Apply(const KeyEvent& event);
    void Apply(const MouseMoveEvent& event);
    void Apply(const MouseButtonEvent& event);
    void Apply(const MouseWheelEvent& event);
    void Apply(const TouchesEvent& event);
    void Apply(const PointerEvent& event) { AddPointerEvent(event); }
    void Apply(const FocusEvent& event);

    // `tap` sees every event from now on, before it is acted on; nullptr stops it.
    void SetTap(InputTap* newTap) { tap = newTap; }

    // From now on every event goes to `owner` (see InputOwner); whatever the game held is released.
    // nullptr gives input back to the game.
    void SetOwner(InputOwner* owner);
    bool IsOwned() const { return owner != nullptr; }

    bool GetKey(const KeyName& key) const { return held.contains(key); }
    bool GetKeyDown(const KeyName& key) const { return pressedThisFrame.contains(key); }
    bool GetKeyUp(const KeyName& key) const { return releasedThisFrame.contains(key); }
    bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld[button]; }
    bool GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mousePressed[button]; }
    Vec2 MousePosition() const { return mousePosition; }
    Vec2 MouseDelta() const { return mouseDelta; }
    float MouseWheelSteps() const { return wheel; }
    const std::vector<Touch>& Touches() const { return touches; }
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents; }
    bool IsFocused() const { return focused; }
    // True in the frame the window lost focus (the game pauses on it).
    bool FocusLostThisFrame() const { return focusLost; }
    // The last input came from touches rather than mouse and keyboard.
    bool TouchIsLastUsed() const { return touchLastUsed; }

private:
    std::unordered_set<KeyName> held, pressedThisFrame, releasedThisFrame;
    bool mouseHeld[3] = {}, mousePressed[3] = {};
    Vec2 mousePosition{0, 0}, mouseDelta{0, 0};
    float wheel = 0;
    std::vector<Touch> touches;
    std::vector<PointerEvent> pointerEvents;
    bool focused = true, focusLost = false, touchLastUsed = false;
    InputOwner* owner = nullptr;
    InputTap* tap = nullptr;
};

}  // namespace tusk
