// UiOverlay: something drawn over the whole UI that the UI system knows nothing else about (ads, system banners).
#pragma once

#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"

namespace tusk {

class UiOverlay {
public:
    virtual ~UiOverlay() = default;
    // Appends this frame's items, drawn after (over) the UI, in a `screenSize` window.
    virtual void AppendOverlay(Vec2 screenSize, UiDrawList& out) const = 0;
    // The overlay lies under `point`: a press there is the overlay's (the UI and the game behind do not
    // see it) and goes to PressOverlay.
    virtual bool CoversPoint(Vec2 point, Vec2 screenSize) const = 0;
    virtual void PressOverlay(Vec2 point, Vec2 screenSize) = 0;
};

}  // namespace tusk
