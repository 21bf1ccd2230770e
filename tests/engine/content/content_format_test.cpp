// Content format: the layout it writes, values kept exactly, and the files it finds out of layout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/content/content_format.h"
#include "tests/engine/content/content_folder.h"

namespace tusk::test {
namespace {

// Passes JSON text through FormatContent and compares the text that comes back, first as a whole
// and then by line width and chosen fragments. Malformed and too deeply nested input must give an
// error instead of text. The last test runs UnformattedContentFiles on a real folder, using
// FormatContent's own output as the example of a file that is in layout.
TEST(ContentFormat, ShortArraysOnOneLine_ObjectsOneKeyALine_InTheOrderWritten) {
    // The position array is split over two lines here and must come back on one, so line breaks of
    // the input do not survive.
    const Result<std::string> formatted = FormatContent(
        R"({"name": "Deer", "position": [0, 1.8,
        -0.6], "components": [{"type": "Text", "text": "HUNT"}, {}], "tags": ["a", "b"], "none": []})");
    ASSERT_TRUE(formatted) << formatted.ErrorMessage();
    // The comparison is exact: two spaces a level, an empty object and array kept closed up, and a
    // line break after the last brace.
    EXPECT_EQ(formatted.Value(), R"({
  "name": "Deer",
  "position": [0, 1.8, -0.6],
  "components": [
    {
      "type": "Text",
      "text": "HUNT"
    },
    {}
  ],
  "tags": ["a", "b"],
  "none": []
}
)");
    EXPECT_EQ(FormatContent(formatted.Value()).Value(), formatted.Value()) << "formatting twice changes nothing";
}

TEST(ContentFormat, LongScalarArrays_WrapWithinTheWidth_AndKeepEveryNumberExactly) {
    std::string heights = "[";
    // Gives 0.125000000000001 to 199.125000000000001, about 4000 characters in all, so the array
    // cannot fit on one line.
    for (int i = 0; i < 200; ++i) heights += (i ? ", " : "") + std::to_string(i) + ".125000000000001";
    std::string names = "[";
    for (int i = 0; i < 30; ++i) names += (i ? ", \"level-" : "\"level-") + std::to_string(i) + "\"";
    const std::string text = R"({"heights": )" + heights + R"(], "levels": )" + names +
                             R"(], "big": 12345678901234, "tiny": 1e-300, "whole": 33.0})";
    const Result<std::string> formatted = FormatContent(text);
    ASSERT_TRUE(formatted) << formatted.ErrorMessage();
    std::istringstream lines(formatted.Value());
    int lineCount = 0;
    // The loop header counts the lines while the body holds each one to the width.
    for (std::string line; std::getline(lines, line); ++lineCount) EXPECT_LE(line.size(), kContentLineWidth) << line;
    EXPECT_GT(lineCount, 10) << "wrapped, not one line";
    // One number a line would take more than 200 lines for the heights alone.
    EXPECT_LT(lineCount, 100) << "several numbers a line, not one";
    EXPECT_THAT(formatted.Value(), ::testing::HasSubstr("  0.125000000000001, 1.125000000000001,"));
    EXPECT_THAT(formatted.Value(), ::testing::HasSubstr("\"levels\": [\n    \"level-0\", \"level-1\","));
    EXPECT_THAT(formatted.Value(), ::testing::HasSubstr("\"big\": 12345678901234,\n"));
    EXPECT_THAT(formatted.Value(), ::testing::HasSubstr("\"tiny\": 1e-300,\n"));
    // A number read and printed again as a double could come back as 33, so the ".0" shows that
    // the spelling is kept.
    EXPECT_THAT(formatted.Value(), ::testing::HasSubstr("\"whole\": 33.0\n"));
}

TEST(ContentFormat, MalformedOrTooDeepJson_IsAnError) {
    EXPECT_FALSE(FormatContent(R"({"name": )"));
    // The layout writer recurses, so depth past the content limits is refused before it runs.
    const Result<std::string> deep = FormatContent(std::string(100'000, '[') + std::string(100'000, ']'));
    ASSERT_FALSE(deep);
    EXPECT_THAT(deep.ErrorMessage(), ::testing::HasSubstr("nested deeper than 64 levels"));
}

TEST(ContentFormat, UnformattedFiles_AreListedRelativeToTheRoot) {
    ContentFolder folder;
    folder.Write("scenes/tidy.json", FormatContent(R"({"scene": "Tidy", "objects": []})").Value());
    // Valid JSON, but its short array is spread over several lines, so formatting would change it.
    folder.Write("scenes/spread.json", "{\n \"position\": [\n  0,\n  1\n ]\n}\n");
    // Cannot be formatted at all and must still be listed, not skipped or allowed to stop the
    // search.
    folder.Write("templates/deep/broken.json", "{");
    folder.Write("notes.txt", "not content");
    EXPECT_THAT(UnformattedContentFiles(folder.Path()),
                ::testing::ElementsAre("scenes/spread.json", "templates/deep/broken.json"));
}

}  // namespace
}  // namespace tusk::test
