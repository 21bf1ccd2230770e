// SyntheticEvent: an input or window event a test or automation injects as if the system had sent it.
#pragma once

#include <string>

#include "engine/core/input.h"

namespace tusk {

struct SyntheticEvent {
    enum class Kind {
        KeyDown, KeyUp,
        MouseMove, MouseDown, MouseUp, MouseWheel,
        FingerDown, FingerMove, FingerUp,
        FocusLost, FocusGained, Minimized, Restored, Close,
    } kind = Kind::MouseMove;
    Vec2 position{0, 0};  // pixels, origin top-left
    Vec2 delta{0, 0};     // pixels (moves), steps (wheel: y)
    int button = 0;       // 0 left, 1 right, 2 middle
    long long fingerId = 0;
    // A mouse event the system made up from a touch (SDL does this for every finger press).
    bool fromTouch = false;
    KeyName key;  // SDL key name: "W", "Space", "Escape", "F11"
};

}  // namespace tusk
