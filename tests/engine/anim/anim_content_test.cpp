// Animation content: clips, animators and timelines read from JSON, their errors, and fields that name them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/anim_content.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/register_anim_components.h"
#include "tests/engine/anim/anim_world.h"
#include "tests/engine/content/parse_text.h"

namespace tusk {
namespace {

// Documents by "<folder>/<name>"; failures collected as "<pointer>: <message>".
class DocumentsContext final : public LoadContext {
public:
    std::map<std::string, ContentTree> documents;
    std::vector<std::string> failures;
    ComponentRegistry registry;

    void Fail(const std::string& pointer, const std::string& message) override {
        failures.push_back(pointer + ": " + message);
    }
    // Runs the step on the spot, so a field is settled by the time its read returns.
    void Defer(std::function<void(LoadContext&)> step) override { step(*this); }
    GameObject* FindObject(std::string_view) override { return nullptr; }
    const Template* FindTemplate(std::string_view) override { return nullptr; }
    ContentValue FindDocument(std::string_view folder, std::string_view name) override {
        const std::string file = std::string(folder) + "/" + std::string(name);
        // Counted before the search, so asking for a document that does not exist counts too.
        ++lookups[file];
        auto found = documents.find(file);
        // An empty value tells the caller that there is no such document.
        return found == documents.end() ? ContentValue() : found->second.Root();
    }
    // Kept as a content library keeps them.
    std::shared_ptr<const void> FindParsed(std::string_view file) override {
        // Null means nothing has been kept for this file yet, so the reader has to parse it.
        auto found = parsed.find(std::string(file));
        return found == parsed.end() ? nullptr : found->second;
    }
    void KeepParsed(std::string_view file, std::shared_ptr<const void> made) override {
        parsed[std::string(file)] = std::move(made);
    }
    const ComponentRegistry& Registry() const override { return registry; }

    std::map<std::string, int> lookups;  // FindDocument calls by "<folder>/<name>"
    std::map<std::string, std::shared_ptr<const void>> parsed;
};

// The leg swings to 20 degrees at 0.5 s and back by 1 s, while the curve with the empty path rises
// by 0.1. The length is not written down.
constexpr const char* kWalk = R"({"loop": true, "curves": [
    {"path": "Leg_FL", "rotation": [[0, [0, 0, 0]], [0.5, [20, 0, 0]], [1, [0, 0, 0]]]},
    {"path": "", "position": [[0, [0, 0, 0]], [1, [0, 0.1, 0]]]}]})";

TEST(AnimContent, ParseClip_ReadsCurvesAndLength) {
    const Result<AnimationClip> clip = ParseClip(test::ParseText(kWalk).Root(), "walk");
    ASSERT_TRUE(clip) << clip.ErrorMessage();
    EXPECT_EQ(clip.Value().name, "walk");
    EXPECT_TRUE(clip.Value().loop);
    // The document gives no length; the last keys, at 1 s, decide it.
    EXPECT_FLOAT_EQ(clip.Value().length, 1);
    ASSERT_EQ(clip.Value().curves.size(), 2u);
    EXPECT_EQ(clip.Value().curves[0].path, "Leg_FL");
    // 0.25 s is halfway between the keys at 0 and 0.5 s, so the pitch is half of 20.
    EXPECT_FLOAT_EQ(clip.Value().curves[0].curves.rotation.Sample(0.25f).x, 10);
    // A channel the document leaves out stays empty, and is not filled with zero keys.
    EXPECT_TRUE(clip.Value().curves[1].curves.rotation.Empty());
}

TEST(AnimContent, BadDocuments_NameThePlace) {
    struct Case {
        const char* kind;
        const char* document;
        const char* expected;
    };
    // Each document holds one mistake, and the expected text begins with the pointer to it. In the
    // second, the key at index 1 has time 0.5 after a key at time 1, so the pointer ends in
    // /position/1; in the first timeline the span [2, 1] ends before it starts.
    const Case cases[] = {
        {"clip", R"({"curves": [{"path": "Leg", "rotaton": []}]})", "/curves/0/rotaton: unknown key"},
        {"clip", R"({"curves": [{"position": [[1, [0, 0, 0]], [0.5, [1, 0, 0]]]}]})",
         "/curves/0/position/1: keys must come in order of time"},
        {"clip", R"({"curves": [{"scale": [[0, [1, 1]]]}]})", "/curves/0/scale/0: expected [time, [x, y, z]]"},
        {"clip", R"({"loop": "yes"})", "/loop: expected true or false"},
        {"timeline", R"({"tracks": [{"name": "Cam", "active": [[2, 1]]}]})",
         "/tracks/0/active/0: expected [start, end]"},
        {"timeline", R"({"tracks": [{"position": []}]})", "/tracks/0: \"name\" is missing"},
        {"animator", R"({"states": [{"name": "Idle"}], "transitions": [{"to": "Dead", "trigger": "Dead"}]})",
         "/transitions/0: there is no state \"Dead\""},
        {"animator", R"({"states": [{"name": "Idle"}], "defaultState": "Run"})", "/defaultState: there is no state"},
        {"animator", R"({"states": [{"name": "Idle", "clip": "idle"}]})", "/states/0/clip: no clip"},
    };
    // Finds no clip at all. Only the last animator names one, so the other two must fail on their
    // missing states.
    const ClipLookup noClips = [](std::string_view) -> Result<std::shared_ptr<const AnimationClip>> {
        return Error{"no clip"};
    };
    for (const Case& c : cases) {
        const ContentTree tree = test::ParseText(c.document);
        const ContentValue document = tree.Root();
        const std::string kind = c.kind;
        const std::string error = kind == "clip"       ? ParseClip(document, "x").ErrorMessage()
                                  : kind == "timeline" ? ParseTimeline(document, "x").ErrorMessage()
                                                       : ParseAnimatorController(document, "x", noClips).ErrorMessage();
        // A search for part of the text, so the parser may add words around the place and the
        // reason.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.document << "\n  gave: " << error;
    }
}

// Reads component fields through the registry, with the JSON documents they name held in the
// context. Between them the documents cover a looping clip, a clip that ends, a working animator
// and a broken one.
class AnimFields : public AnimWorld {
protected:
    AnimFields() {
        // Must come before ReadField, which looks up the type and field by name and uses the
        // results directly; a name that is not registered would give it a null pointer.
        RegisterAnimComponents(ctx.registry);
        ctx.documents.emplace("clips/walk", test::ParseText(kWalk));
        ctx.documents.emplace(
            "clips/death",
            test::ParseText(R"({"curves": [{"path": "Body", "rotation": [[0, [0, 0, 0]], [1, [80, 0, 0]]]}]})"));
        // The transition names no state to start from; the animator test takes it from Walk, the
        // default.
        ctx.documents.emplace("animators/deer", test::ParseText(R"({"defaultState": "Walk",
            "states": [{"name": "Walk", "clip": "walk"}, {"name": "Dead", "clip": "death"}],
            "transitions": [{"to": "Dead", "trigger": "Dead", "fade": 0.1}]})"));
        // No document clips/limp is added, so this animator parses as JSON but fails when its
        // state asks for the clip.
        ctx.documents.emplace("animators/lame", test::ParseText(R"({"states": [{"name": "Limp", "clip": "limp"}]})"));
    }
    // Reads `json` as the field's value, at "/<field>".
    bool ReadField(Component& component, const char* type, const char* field, const std::string& json) {
        // Wrapping the value in an object gives it a key, which is why failures start with a
        // pointer such as "/clip".
        const ContentTree fields = test::ParseText("{\"" + std::string(field) + "\": " + json + "}");
        return ctx.registry.Find(type)->FindField(field)->read(component, fields.Root().Find(field), ctx);
    }

    DocumentsContext ctx;
};

// The same clip is named once in a list and once in a single field, on two players; both must end
// up with one shared object.
TEST_F(AnimFields, ClipNames_ReadOnceAndShared) {
    GameObject* deer = MakeDeer();
    auto* first = deer->AddComponent<ClipPlayer>();
    auto* second = deer->AddComponent<ClipPlayer>();
    // The streamed text is evaluated only if the assertion fails, so front() is not called on an
    // empty list when the read succeeds.
    ASSERT_TRUE(ReadField(*first, "ClipPlayer", "clips", R"(["walk", "death"])")) << ctx.failures.front();
    ASSERT_TRUE(ReadField(*second, "ClipPlayer", "clip", R"("walk")"));
    ASSERT_EQ(first->clips.size(), 2u);
    // Compares pointers, not contents: a second parse of walk would make an equal clip at another
    // address.
    EXPECT_EQ(first->clips[0], second->clip);
    // Three names were read, walk twice, and two clips are held.
    EXPECT_EQ(animation.Clips().Count(), 2u);

    // There is no such document, so the read must return false and report exactly one failure.
    EXPECT_FALSE(ReadField(*second, "ClipPlayer", "clip", R"("gallop")"));
    ASSERT_EQ(ctx.failures.size(), 1u);
    EXPECT_NE(ctx.failures[0].find("/clip: there is no clips/gallop.json"), std::string::npos) << ctx.failures[0];
}

TEST_F(AnimFields, AnimatorName_BringsStatesAndClips) {
    GameObject* deer = MakeDeer();
    auto* animator = deer->AddComponent<Animator>();
    ASSERT_TRUE(ReadField(*animator, "Animator", "controller", R"("deer")")) << ctx.failures.front();
    // The controller is only data until a frame runs; this one puts the animator in its default
    // state.
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    animator->SetTrigger("Dead");
    // 70 frames at 60 a second are about 1.17 s, enough for the 0.1 s fade and the whole 1 s clip.
    // It does not loop, so the body stays at 80 degrees.
    Frames(70);
    EXPECT_EQ(animator->CurrentState(), "Dead");
    EXPECT_NEAR(PitchOf(*deer->FindChild("Body")), 80, 0.1);
}

// A scene's herd names one animator: the file is read for the first animal, and the others share the
// outcome, a broken file's problem included.
TEST_F(AnimFields, AnimatorName_ReadOnceForEveryAnimatorNamingIt) {
    GameObject* deer = MakeDeer();
    auto* first = deer->AddComponent<Animator>();
    auto* second = deer->AddComponent<Animator>();
    ASSERT_TRUE(ReadField(*first, "Animator", "controller", R"("deer")")) << ctx.failures.front();
    ASSERT_TRUE(ReadField(*second, "Animator", "controller", R"("deer")"));
    EXPECT_EQ(first->controller, second->controller);
    // Both reads succeeded but the document was asked for once, so the second took the kept
    // result.
    EXPECT_EQ(ctx.lookups["animators/deer"], 1);

    EXPECT_FALSE(ReadField(*first, "Animator", "controller", R"("lame")"));
    EXPECT_FALSE(ReadField(*second, "Animator", "controller", R"("lame")"));
    // The failed outcome is kept as well: the second read does not go back to the document.
    EXPECT_EQ(ctx.lookups["animators/lame"], 1);
    // Keeping the outcome must not silence it. Each field that names the broken file reports the
    // problem, in the same words.
    ASSERT_EQ(ctx.failures.size(), 2u);
    EXPECT_EQ(ctx.failures[0], ctx.failures[1]);
    // The message chains three places: the field that names the animator, the animator's file, and
    // the spot inside that file.
    EXPECT_NE(ctx.failures[0].find("/controller: animators/lame.json: /states/0/clip:"), std::string::npos)
        << ctx.failures[0];
}

}  // namespace
}  // namespace tusk
