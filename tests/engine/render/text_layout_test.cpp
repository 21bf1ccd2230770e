// Tests for text layout (wrapping, breaking, the nine alignments) and UTF-8 decoding, with a fixed-width font.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/text_layout.h"

namespace tusk {
namespace {

// Every character 10 px wide, lines 20 px apart; "AV" kerns by -2.
class FixedMetrics : public GlyphMetricsSource {
public:
    float Advance(char32_t) override { return 10; }
    // The order of the pair matters: "VA" gets no kerning.
    float Kerning(char32_t left, char32_t right) override { return left == U'A' && right == U'V' ? -2 : 0; }
    float LineHeight() override { return 20; }
};

// The text of each line, rebuilt from where the glyphs landed.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    float y = -1;
    for (const PlacedGlyph& g : layout.glyphs) {
        // A change of pen height starts a new line. The rects used here begin at y = 50, so the
        // initial -1 matches no glyph and the first one opens a line.
        if (g.pen.y != y) lines.emplace_back(), y = g.pen.y;
        // The cast keeps one byte, which is enough for the ASCII texts used here. Spaces place no
        // glyph, which is why the expected lines have none.
        lines.back() += static_cast<char>(g.codepoint);
    }
    return lines;
}

TextLayout Layout(const std::string& text, float width, TextAlignment alignment = TextAlignment::UpperLeft,
                  bool wrap = true) {
    FixedMetrics metrics;
    return LayoutText(DecodeUtf8(text), {100, 50, width, 100}, alignment, wrap, metrics);
}

TEST(TextLayout, Wrapping_BreaksAfterSpacesAndSplitsWordsWiderThanTheRect) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // In the first case "aa bb" is five characters, exactly 50 px, and still fits; adding " cc"
    // would make 80. In the third, the spaces after "aa" run past 30 px without causing another
    // line.
    const std::vector<Case> cases = {
        {"aa bb cc", 50, {"aabb", "cc"}},
        {"aa bb cc", 80, {"aabbcc"}},
        {"aa   bb", 30, {"aa", "bb"}},
        {"abcdefgh", 30, {"abc", "def", "gh"}},
        {"ab\ncd ef", 200, {"ab", "cdef"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(Layout(c.text, c.width)), c.lines) << c.text;
    // With wrapping off, the 80 px line stays whole although the rect is only 20 px wide.
    EXPECT_EQ(Lines(Layout("aa bb cc", 20, TextAlignment::UpperLeft, false)), (std::vector<std::string>{"aabbcc"}));
}

TEST(TextLayout, Alignment_PlacesEachLineAndTheBlockInsideTheRect) {
    // "ab cd" in a 100 x 100 rect at (100, 50): one 50 px line, 20 px tall.
    struct Case {
        TextAlignment alignment;
        Vec2 firstPen;
    };
    // The line leaves 50 px free across and 80 px down. Centring takes half of that, giving 125
    // and 90; right and lower take all of it, giving 150 and 130.
    const std::vector<Case> cases = {
        {TextAlignment::UpperLeft, {100, 50}},    {TextAlignment::UpperCenter, {125, 50}},
        {TextAlignment::UpperRight, {150, 50}},   {TextAlignment::MiddleLeft, {100, 90}},
        {TextAlignment::MiddleCenter, {125, 90}}, {TextAlignment::LowerRight, {150, 130}},
    };
    for (const Case& c : cases) {
        const TextLayout layout = Layout("ab cd", 100, c.alignment);
        ASSERT_EQ(layout.glyphs.size(), 4u);
        EXPECT_EQ(layout.glyphs[0].pen, c.firstPen) << static_cast<int>(c.alignment);
        EXPECT_EQ(layout.glyphs[3].pen.x, c.firstPen.x + 40);  // the space keeps its advance
    }
}

TEST(TextLayout, WrappedLines_AreCentredOneByOneWithoutTheirTrailingSpaces) {
    // The whole text is 70 px, so it wraps at 60. If the trailing space counted, "abcd" would
    // start at 105 instead of 110.
    const TextLayout layout = Layout("abcd ef", 60, TextAlignment::UpperCenter);
    ASSERT_EQ(layout.lineCount, 2);
    EXPECT_EQ(layout.glyphs[0].pen, Vec2(110, 50));  // "abcd" is 40 wide
    EXPECT_EQ(layout.glyphs[4].pen, Vec2(120, 70));  // "ef" is 20 wide
}

TEST(TextLayout, Kerning_MovesTheNextGlyph) {
    const TextLayout layout = Layout("AV", 100);
    // The rect's left edge plus one advance less the kerning: 100 + 10 - 2.
    EXPECT_EQ(layout.glyphs[1].pen.x, 108);
}

TEST(Utf8, Decoding_ReadsMultiByteCharactersAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("aé€😀"), (std::u32string{U'a', U'é', U'€', U'😀'}));
    // The literal is split because a hex escape would otherwise take in the "b" as another digit.
    EXPECT_EQ(DecodeUtf8("a\xff" "b"), (std::u32string{U'a', U'\uFFFD', U'b'}));
    // A three-byte character cut off after two bytes gives one replacement for each byte, not one
    // for the whole.
    EXPECT_EQ(DecodeUtf8("\xe2\x82"), (std::u32string{U'\uFFFD', U'\uFFFD'}));
}

}  // namespace
}  // namespace tusk
