// UI draw list: what the UI looks like this frame, in screen pixels, back to front; the renderer draws it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tusk {

// Pixels, origin at the top-left corner of the window, y down.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
};

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

enum class FillMethod { None, Horizontal, Radial360 };

struct UiDrawItem {
    enum class Kind { Image, Text } kind = Kind::Image;
    ScreenRect rect;
    Color color;  // alpha already multiplied by the opacity of enclosing groups

    // Images: a (rounded) rectangle, optionally showing a named icon drawn by the renderer
    // ("" plain; e.g. "lock", "coin", "gun0".."gun6", "arrow", "ring", "circle", "pause", "crosshair").
    float cornerRadius = 0;  // pixels
    std::string icon;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;       // 0..1
    bool fillClockwise = true;  // radial fill from 12 o'clock
    bool fillFromRight = false; // horizontal fill origin

    // Texts
    std::string text;
    float fontSize = 24;  // pixels, after canvas scaling
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    bool bold = false;
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{2, 2};  // pixels
};

using UiDrawList = std::vector<UiDrawItem>;

}  // namespace tusk
