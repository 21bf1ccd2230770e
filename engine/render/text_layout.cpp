// Text layout.
#include "engine/render/text_layout.h"

#include <cmath>

namespace tusk {
namespace {

// Breaks text into lines, places its glyphs in a rectangle, and separately decodes UTF-8 into code
// points. LayoutText has LineBreaker split the text at newlines and, when wrapping, by width, then
// aligns the block vertically and each line horizontally. A Line holds indices into the caller's
// text, not a copy. Measuring and placing add up the same advances and kerning and must stay in
// step, or centred and right-aligned lines would drift.
struct Line {
    size_t begin, end;  // [begin, end) of the text, trailing spaces excluded
    float width;
};

class LineBreaker {
public:
    LineBreaker(std::u32string_view text, float maxWidth, bool wrap, GlyphMetricsSource& metrics)
        : text(text), maxWidth(maxWidth), wrap(wrap), metrics(metrics) {}

    // Runs once more when `paragraph` equals the size, so a closing newline gives a last empty
    // line: "a\n" becomes "a" and "". The lines are moved out at the end, so a LineBreaker serves
    // one call.
    std::vector<Line> Break() {
        size_t paragraph = 0;
        while (paragraph <= text.size()) {
            size_t newline = text.find(U'\n', paragraph);
            if (newline == std::u32string_view::npos) newline = text.size();
            BreakParagraph(paragraph, newline);
            paragraph = newline + 1;
        }
        return std::move(lines);
    }

private:
    float Width(size_t begin, size_t end) {
        float width = 0;
        for (size_t i = begin; i < end; ++i) {
            width += metrics.Advance(text[i]);
            if (i > begin) width += metrics.Kerning(text[i - 1], text[i]);
        }
        return width;
    }

    // Trims before measuring, so trailing spaces do not shift centred or right-aligned lines; a
    // line of nothing but spaces becomes empty with width 0.
    void Emit(size_t begin, size_t end) {
        while (end > begin && text[end - 1] == U' ') --end;
        lines.push_back({begin, end, Width(begin, end)});
    }

    // Fills each line greedily. With glyphs 10 wide, no kerning and a maxWidth of 50, "ab cde"
    // reaches 50 at 'd'; 'e' would make it 60, so "ab" is emitted and the next line starts at 'c'
    // with a width of 30.
    void BreakParagraph(size_t begin, size_t end) {
        size_t lineStart = begin;
        size_t lastBreak = begin;  // first index after the last space on this line
        float width = 0;
        for (size_t i = begin; i < end; ++i) {
            const char32_t c = text[i];
            const float advance = metrics.Advance(c) + (i > lineStart ? metrics.Kerning(text[i - 1], c) : 0);
            // Spaces may hang over the edge, as Emit trims them. A line's first glyph is accepted
            // however wide it is, so even a maxWidth of 0 makes progress.
            if (wrap && c != U' ' && i > lineStart && width + advance > maxWidth) {
                // Without a space on this line, the word itself is split before the current glyph.
                const size_t breakAt = lastBreak > lineStart ? lastBreak : i;
                Emit(lineStart, breakAt);
                lineStart = breakAt;
                lastBreak = lineStart;
                // Measured afresh because letters since the last space move down too, and the new
                // first glyph has no kerning before it.
                width = Width(lineStart, i + 1);
                continue;
            }
            width += advance;
            if (c == U' ') lastBreak = i + 1;
        }
        Emit(lineStart, end);
    }

    std::u32string_view text;
    float maxWidth;
    bool wrap;
    GlyphMetricsSource& metrics;
    std::vector<Line> lines;
};

// 0 for left/top, 0.5 for centre, 1 for right/bottom.
Vec2 AlignmentFactors(TextAlignment alignment) {
    // Needs the enum's values to run row by row, three to a row: 5 gives column 2 and row 1, so
    // factors 1 and 0.5, right and middle.
    const int index = static_cast<int>(alignment);
    return {(index % 3) * 0.5f, (index / 3) * 0.5f};
}

}  // namespace

TextLayout LayoutText(std::u32string_view text, const ScreenRect& rect, TextAlignment alignment, bool wrap,
                      GlyphMetricsSource& metrics) {
    TextLayout layout;
    if (text.empty()) return layout;
    const std::vector<Line> lines = LineBreaker(text, rect.width, wrap, metrics).Break();
    const float lineHeight = metrics.LineHeight();
    const Vec2 factors = AlignmentFactors(alignment);
    // Three lines of 20 centred in a height of 100 start 20 below rect.y. A block taller than the
    // rectangle gives a negative remainder and sticks out evenly above and below when centred.
    const float top = rect.y + (rect.height - lineHeight * lines.size()) * factors.y;
    layout.lineCount = static_cast<int>(lines.size());
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = std::round(rect.x + (rect.width - line.width) * factors.x);
        const float y = std::round(top + lineHeight * l);
        for (size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) x += metrics.Kerning(text[i - 1], text[i]);
            // A space moves the pen but yields no glyph.
            if (text[i] != U' ') layout.glyphs.push_back({text[i], {x, y}});
            x += metrics.Advance(text[i]);
        }
    }
    return layout;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Length 0 means a byte that cannot start a character, such as a stray continuation byte;
        // the other case is a sequence cut off by the end of the text.
        if (length == 0 || i + length > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The shift leaves just the lead byte's payload bits: for length 3 the mask is 0x0F, so E2
        // 82 AC builds up 0x2, 0x82 and then 0x20AC.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next >> 6) == 0x2;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(valid ? c : U'\uFFFD');
        // After a bad sequence only the lead is skipped, so a good character behind it survives:
        // C3 followed by 'A' gives U+FFFD and then 'A'.
        i += valid ? length : 1;
    }
    return out;
}

}  // namespace tusk
