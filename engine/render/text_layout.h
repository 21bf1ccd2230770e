// Text layout: lines, word wrapping and the nine alignments, independent of any font library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace tusk {

// What a layout needs to know of a font at one size, in pixels.
class GlyphMetricsSource {
public:
    virtual ~GlyphMetricsSource() = default;
    virtual float Advance(char32_t codepoint) = 0;
    virtual float Kerning(char32_t left, char32_t right) = 0;
    virtual float LineHeight() = 0;
};

struct PlacedGlyph {
    char32_t codepoint;
    Vec2 pen;  // x of the glyph's origin, y of the top of its line; whole pixels
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks leave no glyph
    int lineCount = 0;
};

// Wrapping breaks after spaces; a word wider than the rect is broken between letters.
// Lines are aligned inside `rect`; text taller than the rect overflows it by the alignment's rule.
TextLayout LayoutText(std::u32string_view text, const ScreenRect& rect, TextAlignment alignment, bool wrap,
                      GlyphMetricsSource& metrics);

// Invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace tusk
