// InputEvent: one call that fed the input state, as a value — what a recorder keeps and a replay feeds back.
#pragma once

#include <variant>
#include <vector>

#include "engine/core/input.h"

namespace tusk {

struct KeyEvent {
    KeyName key;
    bool down = false;
};
struct MouseMoveEvent {
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
};
struct MouseButtonEvent {
    int button = 0;
    bool down = false;
};
struct MouseWheelEvent {
    float steps = 0;
};
struct TouchesEvent {
    std::vector<Touch> touches;
};
struct FocusEvent {
    bool focused = true;
};

using InputEvent =
    std::variant<KeyEvent, MouseMoveEvent, MouseButtonEvent, MouseWheelEvent, TouchesEvent, PointerEvent, FocusEvent>;

// Sees every event as it reaches Input, before Input acts on it (and whoever owns input then).
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void Seen(const InputEvent& event) = 0;
};

}  // namespace tusk
