// Field codecs on their own: accepted spellings and the "expected ..., found ..." of rejected values.
#include "engine/content/field_codecs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/content/parse_text.h"
#include "tests/engine/content/test_components.h"

namespace tusk::test {
namespace {

// Records failures as "<pointer>: <message>"; knows no objects, templates or documents.
class CodecRecordingContext final : public LoadContext {
public:
    // Keeps failures in the order they are reported, which ReadFailure and the vector test rely
    // on.
    void Fail(const std::string& pointer, const std::string& message) override {
        failures.push_back(pointer + ": " + message);
    }
    // Stores the step without running it, so a test can look at the state before and after and run
    // the step itself.
    void Defer(std::function<void(LoadContext&)> step) override { deferred.push_back(std::move(step)); }
    // Finding nothing makes any id a dangling reference once a deferred step looks it up.
    GameObject* FindObject(std::string_view) override { return nullptr; }
    const Template* FindTemplate(std::string_view) override { return nullptr; }
    ContentValue FindDocument(std::string_view, std::string_view) override { return {}; }
    const ComponentRegistry& Registry() const override { return registry; }

    // Left empty: no component type is registered for these tests.
    ComponentRegistry registry;
    std::vector<std::string> failures;
    std::vector<std::function<void(LoadContext&)>> deferred;
};

// A file {"f": <json>}, so that messages name the value "/f".
ContentTree FileWithF(const std::string& json) { return ParseText("{\"f\": " + json + "}"); }

// Reads the JSON as a T, expects the codec to refuse it and returns the first recorded failure, or
// an empty text if it refused without saying why. Deferred steps are not run, so it suits errors
// that are found at once.
template <class T>
std::string ReadFailure(const std::string& json) {
    CodecRecordingContext ctx;
    const ContentTree file = FileWithF(json);
    T out{};
    EXPECT_FALSE(FieldCodec<T>::Read(file.Root().Find("f"), out, ctx));
    return ctx.failures.empty() ? "" : ctx.failures.front();
}

TEST(FieldCodec, Color_AcceptsArraysAndHexStrings) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Three numbers or six hex digits leave alpha at 1; a fourth number or two more digits set it.
    // Each pair of digits is divided by 255, so 80 gives 128/255 and 40 gives 64/255, and the
    // digits may be upper or lower case.
    const Case cases[] = {
        {"[0.25, 0.5, 1]", {0.25f, 0.5f, 1, 1}},
        {"[0, 0, 0, 0.5]", {0, 0, 0, 0.5f}},
        {"\"#ff0080\"", {1, 0, 128 / 255.0f, 1}},
        {"\"#00FF0040\"", {0, 1, 0, 64 / 255.0f}},
    };
    for (const Case& c : cases) {
        CodecRecordingContext ctx;
        Color out;
        // The parsed tree is a temporary that lives until the end of this full expression, long
        // enough for Read.
        EXPECT_TRUE(FieldCodec<Color>::Read(ParseText(c.text).Root(), out, ctx)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(FieldCodec, Rejections_SayWhatWasExpectedAndWhatWasFound) {
    // One past the largest int, and below one under the smallest: the value must be refused and
    // not wrapped around or clamped.
    EXPECT_EQ(ReadFailure<int>("2147483648"),
              "/f: expected an integer from -2147483648 to 2147483647, found 2147483648");
    EXPECT_EQ(ReadFailure<int>("-2147483649"),
              "/f: expected an integer from -2147483648 to 2147483647, found -2147483649");
    EXPECT_EQ(ReadFailure<bool>("1"), "/f: expected true or false, found 1");
    EXPECT_EQ(ReadFailure<float>("null"), "/f: expected a number, found null");
    EXPECT_EQ(ReadFailure<std::string>("{}"), "/f: expected a string, found an object");
    EXPECT_EQ(ReadFailure<Quat>("[0, 90]"),
              "/f: expected Euler angles in degrees, an array of 3 numbers, found an array of 2");
    EXPECT_EQ(ReadFailure<SleepTimeout>("\"Never\""),
              "/f: expected one of \"SystemSetting\", \"NeverSleep\", found \"Never\"");
    // Right length but g is not a hex digit; the next case has valid digits but four of them,
    // where six or eight are accepted.
    EXPECT_THAT(ReadFailure<Color>("\"#12345g\""), ::testing::StartsWith("/f: expected a colour"));
    EXPECT_THAT(ReadFailure<Color>("\"#1234\""), ::testing::StartsWith("/f: expected a colour"));
    // Long strings are cut in the message: of 60 characters 40 are shown, and the dots after the
    // closing quote mark the cut.
    EXPECT_EQ(ReadFailure<int>("\"" + std::string(60, 'x') + "\""),
              "/f: expected an integer, found \"" + std::string(40, 'x') + "\"...");
    // The failure names the element, /f/1, and not the whole array. The bad value at index 3 does
    // not show because ReadFailure returns the first failure.
    EXPECT_EQ(ReadFailure<std::vector<float>>("[1, \"2\", 3, true]"), "/f/1: expected a number, found \"2\"");
}

TEST(FieldCodec, Vector_ReportsEveryBadElementAndReplacesTheOldValue) {
    CodecRecordingContext ctx;
    // Longer than the new array, so leftovers would show if the codec wrote over the front or
    // appended instead of replacing.
    std::vector<int> out{9, 9, 9, 9, 9};
    EXPECT_TRUE(FieldCodec<std::vector<int>>::Read(FileWithF("[4, 5]").Root().Find("f"), out, ctx));
    EXPECT_THAT(out, ::testing::ElementsAre(4, 5));
    // Two bad elements of different kinds, a string and a fraction, to show that reading goes on
    // after the first.
    EXPECT_FALSE(FieldCodec<std::vector<int>>::Read(FileWithF("[1, \"2\", 3.5]").Root().Find("f"), out, ctx));
    EXPECT_THAT(ctx.failures, ::testing::ElementsAre(::testing::StartsWith("/f/1:"), ::testing::StartsWith("/f/2:")));
}

TEST(FieldCodec, References_WaitForEveryObjectAndAcceptNull) {
    CodecRecordingContext ctx;
    Ref<Counter> counter;
    EXPECT_TRUE(FieldCodec<Ref<Counter>>::Read(FileWithF("null").Root().Find("f"), counter, ctx));
    // Null means no object, so there is nothing to look up later.
    EXPECT_TRUE(ctx.deferred.empty());
    // The file lives until its deferred steps have run, as a content library's files do.
    const auto ghostFile = FileWithF("\"ghost\"");
    // Succeeds although no such object exists: at this point only the kind of the value is
    // checked, because the object may come later in the file.
    EXPECT_TRUE(FieldCodec<Ref<Counter>>::Read(ghostFile.Root().Find("f"), counter, ctx));
    ASSERT_EQ(ctx.deferred.size(), 1u);
    EXPECT_TRUE(ctx.failures.empty());
    // Stands in for the loader, which runs such steps once the objects exist. This context finds
    // none, so the look-up fails here and not during Read.
    ctx.deferred.front()(ctx);
    EXPECT_THAT(ctx.failures, ::testing::ElementsAre(
                                  "/f: dangling reference: no object of this file has the id \"ghost\" (expected the "
                                  "id of an object of this file that has a Counter, or null)"));
    // A value that is neither a string nor null cannot become valid later, so it is refused at
    // once without a deferred step.
    EXPECT_EQ(ReadFailure<Ref<GameObject>>("3"), "/f: expected an object id of this file, or null, found 3");
}

}  // namespace
}  // namespace tusk::test
