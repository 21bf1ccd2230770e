// ContentValue and ContentTree: look-ups that know their place in the file, absent values, parsing.
#include "engine/content/content_value.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_tree.h"
#include "tests/engine/content/parse_text.h"

namespace tusk::test {
namespace {

// Parses short texts with ParseText or ContentTree::Parse and walks them from Root through Find,
// indexes, Elements and Members. Checked are the values read, the pointer each one carries, and
// how absent keys behave. The tree stays in a local variable while its values are in use.
TEST(ContentValue, LookUps_NameTheirPlaceWithEscapedKeys) {
    const ContentTree tree = ParseText(R"({"a/b": {"x~": [1, 2.5, "t", null, true]}, "n": -7})");
    const ContentValue list = tree.Root().Find("a/b").Find("x~");
    ASSERT_TRUE(list.IsArray());
    // JSON Pointer writes a slash inside a key as ~1 and a tilde as ~0, so "a/b" and "x~" cannot
    // be mistaken for more steps of the path.
    EXPECT_EQ(list.Pointer(), "/a~1b/x~0");
    EXPECT_EQ(list.Size(), 5u);

    std::vector<std::string> pointers;
    for (const ContentValue element : list.Elements()) pointers.push_back(element.Pointer());
    EXPECT_THAT(pointers,
                ::testing::ElementsAre("/a~1b/x~0/0", "/a~1b/x~0/1", "/a~1b/x~0/2", "/a~1b/x~0/3", "/a~1b/x~0/4"));
    EXPECT_TRUE(list[0].IsInteger());
    EXPECT_FALSE(list[1].IsInteger());
    EXPECT_FLOAT_EQ(list[1].AsFloat(), 2.5f);
    EXPECT_EQ(list[2].AsString(), "t");
    EXPECT_TRUE(list[3].IsNull());
    EXPECT_TRUE(list[4].AsBool());
    EXPECT_EQ(tree.Root().Find("n").AsInt64(), -7);
    EXPECT_EQ(list.Dump(), R"([1,2.5,"t",null,true])");
}

TEST(ContentValue, MissingKeys_AreAbsentAndOfNoKind) {
    const ContentTree tree = ParseText(R"({"n": null, "list": [1], "z": 1, "b": 2})");
    const ContentValue root = tree.Root();
    const ContentValue missing = root.Find("nope");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.IsNull());
    EXPECT_FALSE(missing.IsObject());
    // An absent value can be asked for its size or kind without a check first.
    EXPECT_EQ(missing.Size(), 0u);
    // A null is there; a key under a non-object is not.
    EXPECT_TRUE(root.Find("n"));
    EXPECT_TRUE(root.Contains("n"));
    // Find takes keys of objects only; the text "0" does not reach the first element of an array.
    EXPECT_FALSE(root.Find("list").Find("0"));
    int elements = 0;
    // Elements of a value that is not an array is an empty range, so the body must not run.
    for ([[maybe_unused]] const ContentValue element : root.Find("n").Elements()) ++elements;
    EXPECT_EQ(elements, 0);

    std::vector<std::string> keys;
    for (const ContentMember& member : root.Members()) keys.emplace_back(member.key);
    // Members come sorted by key and not in the order of the text, which is n, list, z, b.
    EXPECT_THAT(keys, ::testing::ElementsAre("b", "list", "n", "z"));
}

TEST(ContentTree, Parse_RejectsBadTextAndTakesCommentsOnlyWhenAllowed) {
    EXPECT_FALSE(ContentTree::Parse(R"({"a": )"));
    // The line break ends the comment; without it the closing brace would be part of the comment
    // and the text would be incomplete.
    const std::string commented = "{\"a\": 1 // one\n}";
    // Comments are refused unless the caller asks for them.
    EXPECT_FALSE(ContentTree::Parse(commented));
    const Result<ContentTree> allowed = ContentTree::Parse(commented, ContentTree::Comments::Allowed);
    ASSERT_TRUE(allowed) << allowed.ErrorMessage();
    EXPECT_EQ(allowed.Value().Root().Find("a").AsInt64(), 1);
}

}  // namespace
}  // namespace tusk::test
