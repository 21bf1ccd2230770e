// Colour arithmetic for widgets: tints multiply, group opacity scales alpha.
#pragma once

#include "engine/core/math.h"

namespace tusk {

inline Color Tinted(Color color, Color tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

inline Color Faded(Color color, float alpha) { return {color.r, color.g, color.b, color.a * alpha}; }

}  // namespace tusk
