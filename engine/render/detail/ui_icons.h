// UI icons: the named icons of the draw list, drawn procedurally by the UI shader (no image files).
#pragma once

#include <string_view>

namespace tusk {

// Icon codes start after 0, which stands for "no icon: a plain (rounded) rectangle".
inline constexpr int kPlainRectCode = 0;
inline constexpr int kFirstIconCode = 1;

// The code of a named icon ("coin", "shotgun", "ring"...), or -1 for a name the renderer does not know.
int IconCode(std::string_view name);

// GLSL: vec4 Icon(int code, vec2 p, float pixel) — premultiplied colour of the icon at p, where p spans
// -0.5..0.5 over the icon's square (y up) and `pixel` is the size of one screen pixel in those units.
extern const char* const kIconGlsl;

}  // namespace tusk
