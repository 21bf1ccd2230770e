// Field codecs on their own: accepted spellings and the "expected ..., found ..." of rejected values.
#include "engine/content/field_codecs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/content/test_components.h"

namespace tusk::test {
namespace {

using nlohmann::json;

// Records failures as "<pointer>: <message>"; knows no objects, templates or documents.
class RecordingContext final : public LoadContext {
public:
    void Fail(const std::string& pointer, const std::string& message) override {
        failures.push_back(pointer + ": " + message);
    }
    // Steps are stored instead of run, so a test can look at the state before a reference is
    // resolved and then run the step itself.
    void Defer(std::function<void(LoadContext&)> step) override { deferred.push_back(std::move(step)); }
    // With no objects to find, a reference by id is bound to end up dangling once its step runs.
    GameObject* FindObject(std::string_view) override { return nullptr; }
    const Template* FindTemplate(std::string_view) override { return nullptr; }
    const nlohmann::json* FindDocument(std::string_view, std::string_view) override { return nullptr; }
    const ComponentRegistry& Registry() const override { return registry; }

    ComponentRegistry registry;
    std::vector<std::string> failures;
    std::vector<std::function<void(LoadContext&)>> deferred;
};

// Reads a value that must be rejected and returns the first failure reported. Deferred steps are
// not run, so the message has to come from Read itself.
template <class T>
std::string ReadFailure(const json& value) {
    RecordingContext ctx;
    T out{};
    EXPECT_FALSE(FieldCodec<T>::Read(value, out, ctx, "/f"));
    // A codec that rejects without a report gives an empty string, which fails the caller's
    // comparison instead of reading the front of an empty vector.
    return ctx.failures.empty() ? "" : ctx.failures.front();
}

TEST(FieldCodec, Color_AcceptsArraysAndHexStrings) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Without a fourth part alpha is 1. Hex pairs are divided by 255: 80 is 128, giving 128/255,
    // and the last pair of #00FF0040 is 64, giving an alpha of 64/255.
    const Case cases[] = {
        {"[0.25, 0.5, 1]", {0.25f, 0.5f, 1, 1}},
        {"[0, 0, 0, 0.5]", {0, 0, 0, 0.5f}},
        {"\"#ff0080\"", {1, 0, 128 / 255.0f, 1}},
        {"\"#00FF0040\"", {0, 1, 0, 64 / 255.0f}},
    };
    for (const Case& c : cases) {
        RecordingContext ctx;
        Color out;
        EXPECT_TRUE(FieldCodec<Color>::Read(json::parse(c.text), out, ctx, "/tint")) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(FieldCodec, Rejections_SayWhatWasExpectedAndWhatWasFound) {
    // One past each end of a 32-bit int: the value must be refused, not wrapped round.
    EXPECT_EQ(ReadFailure<int>(json::parse("2147483648")),
              "/f: expected an integer from -2147483648 to 2147483647, found 2147483648");
    EXPECT_EQ(ReadFailure<int>(json::parse("-2147483649")),
              "/f: expected an integer from -2147483648 to 2147483647, found -2147483649");
    EXPECT_EQ(ReadFailure<bool>(json::parse("1")), "/f: expected true or false, found 1");
    EXPECT_EQ(ReadFailure<float>(json::parse("null")), "/f: expected a number, found null");
    EXPECT_EQ(ReadFailure<std::string>(json::parse("{}")), "/f: expected a string, found an object");
    EXPECT_EQ(ReadFailure<Quat>(json::parse("[0, 90]")),
              "/f: expected Euler angles in degrees, an array of 3 numbers, found an array of 2");
    EXPECT_EQ(ReadFailure<SleepTimeout>(json::parse("\"Never\"")),
              "/f: expected one of \"SystemSetting\", \"NeverSleep\", found \"Never\"");
    // One text has a digit that is not hexadecimal, the other four digits where six or eight are
    // accepted.
    EXPECT_THAT(ReadFailure<Color>(json::parse("\"#12345g\"")), ::testing::StartsWith("/f: expected a colour"));
    EXPECT_THAT(ReadFailure<Color>(json::parse("\"#1234\"")), ::testing::StartsWith("/f: expected a colour"));
    // A long string is quoted only up to its first 40 characters, with the dots after the closing
    // quote.
    EXPECT_EQ(ReadFailure<int>(json(std::string(60, 'x'))),
              "/f: expected an integer, found \"" + std::string(40, 'x') + "\"...");
    // Elements 1 and 3 are both wrong; ReadFailure returns the earlier one, and the pointer counts
    // from zero.
    EXPECT_EQ(ReadFailure<std::vector<float>>(json::parse("[1, \"2\", 3, true]")),
              "/f/1: expected a number, found \"2\"");
}

TEST(FieldCodec, Vector_ReportsEveryBadElementAndReplacesTheOldValue) {
    RecordingContext ctx;
    // Longer than the array read into it, so elements left over from before would show.
    std::vector<int> out{9, 9, 9, 9, 9};
    EXPECT_TRUE(FieldCodec<std::vector<int>>::Read(json::parse("[4, 5]"), out, ctx, "/f"));
    EXPECT_THAT(out, ::testing::ElementsAre(4, 5));
    // Reading goes on past the first bad element: the string at 1 and the fraction at 2 are both
    // reported.
    EXPECT_FALSE(FieldCodec<std::vector<int>>::Read(json::parse("[1, \"2\", 3.5]"), out, ctx, "/f"));
    EXPECT_THAT(ctx.failures, ::testing::ElementsAre(::testing::StartsWith("/f/1:"), ::testing::StartsWith("/f/2:")));
}

TEST(FieldCodec, References_WaitForEveryObjectAndAcceptNull) {
    RecordingContext ctx;
    Ref<Counter> counter;
    EXPECT_TRUE(FieldCodec<Ref<Counter>>::Read(json(nullptr), counter, ctx, "/f"));
    EXPECT_TRUE(ctx.deferred.empty());
    // Accepted for now, since an id can only be checked once the objects exist; the failure comes
    // from the deferred step.
    EXPECT_TRUE(FieldCodec<Ref<Counter>>::Read(json("ghost"), counter, ctx, "/f"));
    ASSERT_EQ(ctx.deferred.size(), 1u);
    EXPECT_TRUE(ctx.failures.empty());
    ctx.deferred.front()(ctx);
    EXPECT_THAT(ctx.failures, ::testing::ElementsAre(
                                  "/f: dangling reference: no object of this file has the id \"ghost\" (expected the "
                                  "id of an object of this file that has a Counter, or null)"));
    // A number can't be an id whatever objects exist, so this is refused at once.
    EXPECT_EQ(ReadFailure<Ref<GameObject>>(json(3)), "/f: expected an object id of this file, or null, found 3");
}

}  // namespace
}  // namespace tusk::test
