// InputOwner: something that takes every input event while it covers the game (a full-screen ad, a system dialog).
#pragma once

#include "engine/core/input.h"

namespace tusk {

// While an owner is set on Input, keys and pointer events go to it alone: the game sees nothing held,
// pressed or moved, as when another app covers a phone's screen.
class InputOwner {
public:
    virtual ~InputOwner() = default;
    virtual void OwnedKey(const KeyName& key, bool down) = 0;
    virtual void OwnedPointer(const PointerEvent& event) = 0;
};

}  // namespace tusk
