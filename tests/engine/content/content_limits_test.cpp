// Hostile content: files past the loader's limits are left out with the file, the place and the limit named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_limits.h"
#include "engine/content/content_tree.h"
#include "tests/engine/content/content_test.h"

namespace tusk::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Builds oversized, deeply nested or broken JSON in memory, writes it beside a good scene and
// checks that loading drops the bad file with a single error. The helpers take their sizes from
// ContentLimits or from counts far above it, while the expected messages spell the limits out, so
// changing a limit means changing those texts too. ContentTree::Parse is also called directly, for
// text read without a library. The last two tests use CheckAll for problems that come up after a
// file has parsed.
std::string Repeat(const std::string& part, size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i) text += part;
    return text;
}

// `depth` arrays inside each other: [[[...]]].
std::string NestedArrays(size_t depth) { return Repeat("[", depth) + Repeat("]", depth); }

// A template whose root has a child, which has a child, ... `depth` objects deep.
std::string NestedTemplate(size_t depth) {
    // A depth of 2 gives {"root": {"children": [{"children": [{}]}]}}.
    return "{\"root\": " + Repeat("{\"children\": [", depth) + "{}" + Repeat("]}", depth) + "}";
}

// {"m0": 0, "m1": 0, ...}
std::string ManyMembers(size_t count) {
    // The first member is written before the loop so that each later one can bring its own leading
    // comma.
    std::string members = "{\"m0\": 0";
    for (size_t i = 1; i < count; ++i) members += ", \"m" + std::to_string(i) + "\": 0";
    return members + "}";
}

// The last 0 has no comma, so 3 gives [0,0,0]. The count must be at least 1, because 0 - 1 wraps
// around in size_t.
std::string NumberList(size_t count) { return "[" + Repeat("0,", count - 1) + "0]"; }

// One file that breaks a limit or the JSON syntax, with the start and the reason of the error it
// must cause.
struct LimitCase {
    std::string name;
    std::string file;
    std::string text;
    std::string place;   // what the message starts with: the file and the pointer
    std::string reason;  // and what it says was expected
};

// The outermost array is level 1 and its element /0 is level 2, so the value behind 64 steps is
// level 65, the first one refused. It must stay above kLimitCases, which copies it during static
// initialisation.
const std::string kDeepPointer = "data/deep.json at " + Repeat("/0", ContentLimits::kMaxDepth) + ": ";

// A file that is too wide is reported at the array or object itself, not at the surplus element.
// 1e400 does not fit a double and is quoted as written, while -2e16 fits and is printed as -2e+16.
// Truncated has 28 characters, so its error is at column 29. In ControlCharacter the literal is
// split after \x07, because a hex escape would otherwise take in the following b as another digit.
const std::vector<LimitCase> kLimitCases = {
    {"DeepArrays", "data/deep.json", NestedArrays(100'000), kDeepPointer, "nested deeper than 64 levels"},
    {"DeepTemplate", "templates/deep.json", NestedTemplate(100'000), "templates/deep.json at /root/children/0/",
     "nested deeper than 64 levels (expected at most 64)"},
    {"LongArray", "animators/many.json", "{\"states\": " + NumberList(ContentLimits::kMaxArrayElements + 1) + "}",
     "animators/many.json at /states: ", "an array of more than 100000 elements (expected at most 100000)"},
    {"ManyMembers", "data/wide.json", ManyMembers(ContentLimits::kMaxObjectMembers + 1), "data/wide.json: ",
     "an object of more than 10000 members"},
    {"HugeNumber", "data/speed.json", "{\"speed\": 1e400}", "data/speed.json at /speed: ",
     "1e400 is out of range (expected a number from -1e+15 to 1e+15)"},
    {"LargeNumber", "data/list.json", "{\"list\": [1, -2e16]}", "data/list.json at /list/1: ", "-2e+16 is out of range"},
    {"LongString", "data/text.json", "{\"name\": \"" + std::string(70'000, 'a') + "\"}", "data/text.json at /name: ",
     "a string of 70000 bytes (expected at most 65536)"},
    {"LongKey", "data/key.json", "{\"a\": {\"" + std::string(70'000, 'k') + "\": 1}}", "data/key.json at /a: ",
     "a key of 70000 bytes"},
    {"Truncated", "sounds/shot.json", "{\"layers\": [{\"wave\": \"sine\",", "sounds/shot.json at line 1, column 29: ",
     "malformed JSON"},
    {"ControlCharacter", "data/bell.json", "{\"type\": \"a\x07" "b\"}", "data/bell.json at line 1, column 12: ",
     "malformed JSON"},
};

// gtest finds this overload by the argument's type and prints the row's name in failures;
// otherwise it would print the bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

// Built on ContentTest without an engine, since these errors arise while loading and no scene is
// opened.
class ContentLimitTest : public ContentTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ContentLimitTest, FilePastALimit_IsLeftOutNamingTheFileAndPlace) {
    const LimitCase& c = GetParam();
    folder.Write(c.file, c.text);
    // Shows that one refused file does not keep its neighbours from loading.
    folder.Write("scenes/good.json", R"({"scene": "Good"})");
    Load();
    // A single matcher in ElementsAre means exactly one error, so a refused file may not cause
    // follow-up messages.
    EXPECT_THAT(library.LoadErrors(), ElementsAre(AllOf(StartsWith(c.place), HasSubstr(c.reason))));
    EXPECT_THAT(library.SceneNames(), ElementsAre("Good"));
    // Matters for the row DeepTemplate; in the other rows no file of that name lies under
    // templates.
    EXPECT_EQ(library.FindTemplate("deep"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Content, ContentLimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// Files read outside a library (sound recipes, settings) get the same limits and name their place.
TEST(ContentTreeLimits, ParseErrors_NameTheFileAndPlace) {
    const Result<ContentTree> truncated =
        ContentTree::Parse("{\n  \"layers\": [1,", ContentTree::Comments::Allowed, "sounds/shot.json");
    ASSERT_FALSE(truncated);
    EXPECT_THAT(truncated.ErrorMessage(), StartsWith("sounds/shot.json at line 2, column 16: malformed JSON: "));

    // Without a name the message begins directly with "at" and the pointer.
    const Result<ContentTree> deep = ContentTree::Parse(NestedArrays(100'000));
    ASSERT_FALSE(deep);
    EXPECT_THAT(deep.ErrorMessage(), AllOf(StartsWith("at /0/0/"), HasSubstr("nested deeper than 64 levels")));

    // Blanks alone are not valid JSON either, so the message about the size shows that the length
    // is checked before the text is parsed.
    const Result<ContentTree> big = ContentTree::Parse(std::string(ContentLimits::kMaxFileBytes + 1, ' '));
    ASSERT_FALSE(big);
    EXPECT_THAT(big.ErrorMessage(), StartsWith("a file of 16777217 bytes (expected at most 16777216)"));

    // The limit is inclusive: exactly kMaxDepth nested arrays are accepted.
    const Result<ContentTree> within = ContentTree::Parse(NestedArrays(ContentLimits::kMaxDepth));
    EXPECT_TRUE(within) << within.ErrorMessage();
}

// Names from a file are quoted with escapes, so a control character cannot garble the message.
TEST_F(ContentTest, UnknownTypeWithControlCharacters_IsQuotedWithEscapes) {
    folder.Write("scenes/bad.json", R"({"scene": "Bad", "objects": [{"components": [{"type": "Co\u001b[2Jnter"}]}]})");
    Load();
    EXPECT_THAT(library.CheckAll(),
                ElementsAre(StartsWith("scenes/bad.json at /objects/0/components/0/type: unknown component type "
                                       "\"Co\\u001b[2Jnter\"")));
}

TEST_F(ContentTest, TemplatesNestedTooDeeply_AreRefusedAtTheInstance) {
    // With the limit of 16 this makes 18 templates, t0 to t17, enough for the chain starting at t0
    // to pass it.
    const size_t chain = ContentLimits::kMaxTemplateNesting + 2;
    for (size_t i = 0; i < chain; ++i) {
        // Each template holds an instance of the next, t0 of t1 and so on; t17 gets a plain empty
        // object and ends the chain.
        const std::string inner = i + 1 < chain ? R"({"template": "t)" + std::to_string(i + 1) + R"("})" : "{}";
        folder.Write("templates/t" + std::to_string(i) + ".json", R"({"root": {"children": [)" + inner + "]}}");
    }
    Load();
    // Each file is shallow and valid by itself, so nothing is wrong until the templates are
    // expanded inside each other.
    EXPECT_THAT(library.LoadErrors(), IsEmpty());
    // CheckAll looks at each template of the chain, so the test asks for one matching report and
    // leaves open which file it names and how many there are.
    EXPECT_THAT(library.CheckAll(), Contains(AllOf(StartsWith("templates/t"), HasSubstr("/root/children/0/template"),
                                                   HasSubstr("is nested in more than 16 templates"))));
}

}  // namespace
}  // namespace tusk::test
