// Tests for the audio components' content fields: registration, field reading, and clip names checked at load.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip_name_codec.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/content/component_registry.h"
#include "tests/engine/content/parse_text.h"

namespace tusk {
namespace {

// A load that knows two sounds and records failures.
class FakeLoad final : public LoadContext {
public:
    // Keeps a reference, so the registry has to outlive the load.
    explicit FakeLoad(const ComponentRegistry& registry) : registry(registry) {}

    void Fail(const std::string& pointer, const std::string& message) override {
        failures.push_back(pointer + ": " + message);
    }
    // Nothing here waits for other objects, so steps run at once and their failures are recorded
    // before the read returns.
    void Defer(std::function<void(LoadContext&)> step) override { step(*this); }
    GameObject* FindObject(std::string_view) override { return nullptr; }
    const Template* FindTemplate(std::string_view) override { return nullptr; }
    ContentValue FindDocument(std::string_view folder, std::string_view name) override {
        // Every known sound gets the same empty object: its presence is what tells a known name
        // from an unknown one.
        return folder == "sounds" && sounds.contains(std::string(name)) ? recipe.Root() : ContentValue();
    }
    const ComponentRegistry& Registry() const override { return registry; }

    std::vector<std::string> failures;

private:
    const ComponentRegistry& registry;
    std::set<std::string> sounds{"tick", "wolf_howl"};
    ContentTree recipe = test::ParseText("{}");
};

// Reads fields through the registered types instead of setting members directly, so registration,
// field names and codecs are tested together.
class AudioComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAudioComponents(registry); }

    // Reads every key of the object `fields` into `component` the way a scene load does.
    void ReadFields(const char* typeName, Component& component, std::string_view fields) {
        const ComponentType* type = registry.Find(typeName);
        // A failed ASSERT leaves this function only; the calling test goes on.
        ASSERT_NE(type, nullptr);
        const ContentTree tree = test::ParseText(fields);
        for (const ContentMember& member : tree.Root().Members()) {
            const ComponentType::FieldInfo* field = type->FindField(member.key);
            // A key with no registered field stops the test here, so a misspelt or dropped field
            // can't pass unnoticed.
            ASSERT_NE(field, nullptr) << member.key;
            // The result is not looked at: a bad value shows up in load.failures, which the test
            // checks.
            field->read(component, member.value, load);
        }
    }

    ComponentRegistry registry;
    // Declared after the registry it refers to. It is built before SetUp registers the types, and
    // still sees them because it holds a reference, not a copy.
    FakeLoad load{registry};
};

TEST_F(AudioComponentsTest, AudioSource_ReadsItsFieldsAndBindsPlayAndStop) {
    std::unique_ptr<Component> created = registry.Find("AudioSource")->create();
    // A cast to a reference throws if the registry created some other type, so the reads below
    // can't run on the wrong component.
    auto& source = dynamic_cast<AudioSource&>(*created);
    ReadFields("AudioSource", source,
               R"({"clip": "wolf_howl", "volume": 0.4, "pitch": 1.5, "loop": true, "playOnAwake": true,
                   "mute": true})");
    EXPECT_TRUE(load.failures.empty()) << load.failures.front();
    EXPECT_EQ(source.clip, AudioClipName("wolf_howl"));
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
    EXPECT_FLOAT_EQ(source.pitch, 1.5f);
    EXPECT_TRUE(source.loop);
    EXPECT_TRUE(source.playOnAwake);
    EXPECT_TRUE(source.mute);
    // Methods are looked up by name, apart from the fields; this checks that both are registered,
    // without calling them.
    EXPECT_NE(registry.Find("AudioSource")->FindMethod("Play"), nullptr);
    EXPECT_NE(registry.Find("AudioSource")->FindMethod("Stop"), nullptr);
}

TEST_F(AudioComponentsTest, ClipName_MustNameAShippedSound) {
    struct Case {
        const char* value;
        bool ok;
        std::string name;
    };
    // A known name and null are accepted, null as an empty name. A misspelt name and a number are
    // refused with the same message.
    const Case cases[] = {
        {"\"tick\"", true, "tick"},
        {"null", true, ""},
        {"\"tik\"", false, ""},
        {"3", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The load is shared by the cases, so old failures must go before this case's are counted.
        load.failures.clear();
        // Starts with a name of its own, so an accepted null has to clear it and can't pass by
        // leaving the field alone.
        AudioClipName name("before");
        // The value where a scene file would hold it: the third component's "clip".
        const ContentTree scene =
            test::ParseText(std::string(R"({"components": [{}, {}, {"clip": )") + c.value + "}]}");
        // Index 2 is the third component, which gives the "/components/2/clip" expected in the
        // failure.
        const ContentValue clip = scene.Root().Find("components")[2].Find("clip");
        // The codec is called directly, without a component or a registered field.
        EXPECT_EQ(FieldCodec<AudioClipName>::Read(clip, name, load), c.ok);
        if (c.ok) {
            EXPECT_EQ(name.name, c.name);
        } else {
            ASSERT_EQ(load.failures.size(), 1u);
            EXPECT_NE(load.failures[0].find("/components/2/clip: expected the name of a sound in content/sounds, or null"),
                      std::string::npos)
                << load.failures[0];
        }
    }
}

}  // namespace
}  // namespace tusk
