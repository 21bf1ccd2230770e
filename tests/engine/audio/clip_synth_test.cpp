// Tests for clip recipes and their synthesis: lengths, the shape layers give, shipped recipes, errors.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/clip_recipe.h"
#include "engine/audio/clip_synth.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

// Renders small JSON recipes to samples and judges them by measurement instead of comparing stored
// waveforms. Synth parses and renders a recipe, Window cuts out a span of time, and Rms and
// ZeroCrossings measure its loudness and rough pitch. The later tests give the parser bad recipes
// to check its messages, then load temporary folders to check which files are read, in what order,
// and how errors are gathered. Seconds turn into sample positions through this rate, so the synth
// must be built with the same one.
constexpr int kRate = 48000;

// A recipe that does not parse fails the test but does not end it: the caller goes on with an
// empty clip, because ASSERT cannot be used in a function that returns a value.
AudioClip Synth(const std::string& recipeText) {
    Result<ClipRecipe> recipe = ClipRecipe::Parse(recipeText, "test.json");
    EXPECT_TRUE(recipe) << recipe.ErrorMessage();
    return recipe ? ClipSynth(kRate).Render(recipe.Value(), "test") : AudioClip{};
}

// Samples from `from` to `to` seconds.
std::vector<float> Window(const AudioClip& clip, double from, double to) {
    // Rounded, because times such as 0.1 have no exact binary form and cutting off the fraction
    // could land a sample early. The span must lie within the clip; nothing here checks it.
    const auto begin = clip.samples.begin() + std::lround(from * kRate);
    return {begin, begin + std::lround((to - from) * kRate)};
}

// Root mean square: the square root of the average squared sample. The sum is kept in double so
// that many small squares are not lost; an empty span counts as silence.
double Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// Counts changes of sign between neighbours, with zero taken as positive. A plain tone crosses
// twice a cycle, so 100 Hz over 0.1 s gives about 20.
int ZeroCrossings(const std::vector<float>& samples) {
    int count = 0;
    for (size_t i = 1; i < samples.size(); ++i) count += (samples[i - 1] < 0) != (samples[i] < 0);
    return count;
}

TEST(ClipSynth, Render_LastsUntilTheLastLayerOrTheDeclaredLength) {
    struct Case {
        const char* recipe;
        double seconds;
    };
    // A repeated layer ends at start + (count - 1) × interval + duration. In the second case that
    // is 0.1 + 0.6 + 0.2 = 0.9 s, or 43200 samples. In the third, the declared length extends a
    // 0.2 s layer to 0.5 s.
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 0.25}]})", 0.25},
        {R"({"layers": [{"wave": "noise", "duration": 0.1},
                        {"wave": "noise", "start": 0.1, "duration": 0.2, "repeat": {"count": 3, "interval": 0.3}}]})",
         0.1 + 2 * 0.3 + 0.2},
        {R"({"length": 0.5, "layers": [{"wave": "noise", "duration": 0.2}]})", 0.5},
        {R"({"length": 1.0, "loop": true, "layers": [{"wave": "saw", "frequency": 50, "duration": 1.0}]})", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        const AudioClip clip = Synth(c.recipe);
        EXPECT_EQ(clip.samples.size(), size_t(std::lround(c.seconds * kRate)));
        EXPECT_EQ(clip.sampleRate, kRate);
    }
}

TEST(ClipSynth, Render_ScalesToThePeak) {
    // The layer volume of 3 would go far past full scale; scaling to the peak must bring the
    // loudest sample to 0.4 whatever the layers add up to.
    const AudioClip clip = Synth(R"({"peak": 0.4, "layers": [{"wave": "square", "frequency": 100, "duration": 0.1,
                                                              "volume": 3}]})");
    float loudest = 0;
    for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
    EXPECT_NEAR(loudest, 0.4f, 1e-6f);
}

TEST(ClipSynth, FrequencyCurve_SweepsThePitch) {
    const AudioClip clip = Synth(R"({"layers": [{"wave": "sine", "frequency": [200, 2000], "duration": 1}]})");
    // About 220 Hz near the start and 1800 Hz near the end: two crossings a cycle.
    EXPECT_NEAR(ZeroCrossings(Window(clip, 0.0, 0.1)), 2 * 22, 8);
    // The expected counts fit a sweep by equal ratios, not equal steps: 200 × 10^0.95 is about
    // 1780 Hz in the middle of this window. A straight line would be near 1910 Hz, about 382
    // crossings, and fall outside the tolerance.
    EXPECT_NEAR(ZeroCrossings(Window(clip, 0.9, 1.0)), 2 * 178, 20);
}

TEST(ClipSynth, Filters_RemoveTheHighsOrTheLows) {
    const AudioClip plain = Synth(R"({"layers": [{"wave": "noise", "duration": 0.5}]})");
    const AudioClip lowPassed = Synth(R"({"layers": [{"wave": "noise", "duration": 0.5, "lowPass": 300}]})");
    const AudioClip highPassed =
        Synth(R"({"layers": [{"wave": "saw", "frequency": 50, "duration": 0.5, "highPass": 5000}]})");
    const AudioClip saw = Synth(R"({"layers": [{"wave": "saw", "frequency": 50, "duration": 0.5}]})");
    // White noise changes sign about every other sample; below 300 Hz it wanders slowly.
    EXPECT_GT(ZeroCrossings(plain.samples), 10 * ZeroCrossings(lowPassed.samples));
    // A 50 Hz saw keeps only its steep edges above 5 kHz: short spikes, many quiet samples between.
    const auto quiet = [](const AudioClip& clip) {
        return std::count_if(clip.samples.begin(), clip.samples.end(), [](float s) { return std::abs(s) < 0.05f; });
    };
    // A saw that reaches 1 passes evenly through its range, so only about 5% of its samples lie
    // within 0.05 of zero. The filtered one must have over five times as many.
    EXPECT_GT(quiet(highPassed), 5 * quiet(saw));
}

TEST(ClipSynth, RepeatAndEnvelope_PlaceTheBursts) {
    const AudioClip clip = Synth(R"({"layers": [{"wave": "noise", "duration": 0.1, "repeat": {"count": 3, "interval": 0.2},
                                                 "envelope": {"attack": 0.001, "decay": 0.05, "sustain": 0}}]})");
    // The third burst starts at 2 × 0.2 s and lasts 0.1 s, so the clip ends with it at 0.5 s.
    ASSERT_EQ(clip.samples.size(), size_t(0.5 * kRate));
    for (double start : {0.0, 0.2, 0.4}) {
        SCOPED_TRACE(start);
        // Loud at the strike, faded by the end of the decay, silent between bursts.
        EXPECT_GT(Rms(Window(clip, start, start + 0.01)), 10 * Rms(Window(clip, start + 0.045, start + 0.05)));
        // No silence follows the last burst: the clip is over at 0.5 s, and a window from 0.51 s
        // would run past its samples.
        if (start < 0.4) {
            // Exactly zero, not merely faint, as no layer sounds here. The window keeps 10 ms away
            // from the bursts on either side.
            EXPECT_EQ(Rms(Window(clip, start + 0.11, start + 0.19)), 0.0);
        }
    }
}

TEST(ClipSynth, Tremolo_SwellsTheVolume) {
    // At rate 10 a swell takes 100 ms, and depth 0.9 leaves 0.1 of the volume at its lowest. Each
    // 10 ms window holds ten cycles of the tone, so its level reflects the tremolo and not the
    // wave.
    const AudioClip clip = Synth(R"({"layers": [{"wave": "sine", "frequency": 1000, "duration": 1,
                                                 "tremolo": {"rate": 10, "depth": 0.9}}]})");
    // Full at a quarter cycle (25 ms), a tenth of that at three quarters (75 ms).
    EXPECT_GT(Rms(Window(clip, 0.02, 0.03)), 5 * Rms(Window(clip, 0.07, 0.08)));
}

TEST(ClipSynth, LoopRecipe_JoinsItsEndToItsStart) {
    // 56.25 cycles: the wave ends a quarter cycle past a crest, far from where it starts.
    const char* looped = R"({"loop": true, "layers": [{"wave": "sine", "frequency": 112.5, "duration": 0.5}]})";
    // With no loop and no fade at either end the raw jump remains: a sine begun at zero is a
    // quarter cycle in after 56.25 cycles, where it is close to 1.
    const char* once = R"({"layers": [{"wave": "sine", "frequency": 112.5, "duration": 0.5,
                                       "envelope": {"attack": 0, "release": 0}}]})";
    const auto seamJump = [](const AudioClip& clip) { return std::abs(clip.samples.front() - clip.samples.back()); };
    const AudioClip clip = Synth(looped);
    // The largest step between neighbouring samples is the yardstick: the jump from the last
    // sample back to the first may be little more than the wave's own slope.
    float steepest = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i)
        steepest = std::max(steepest, std::abs(clip.samples[i] - clip.samples[i - 1]));
    EXPECT_LE(seamJump(clip), steepest * 1.5f);
    // Shows that the measure does notice a bad seam, so the check above cannot pass for nothing.
    EXPECT_GT(seamJump(Synth(once)), 0.5f);
}

TEST(ClipSynth, ShippedRecipes_AreAudibleAndBounded) {
    Result<std::vector<AudioClip>> clips = ClipSynth(kRate).LoadFolder(TUSK_SOURCE_DIR "/content/sounds");
    ASSERT_TRUE(clips) << clips.ErrorMessage();
    std::vector<std::string> names;
    for (const AudioClip& clip : clips.Value()) {
        SCOPED_TRACE(clip.name);
        names.push_back(clip.name);
        EXPECT_GT(clip.LengthSeconds(), 0.01);
        EXPECT_LT(clip.LengthSeconds(), 5.0);
        EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(),
                                [](float s) { return std::isfinite(s) && std::abs(s) <= 1.0f; }));
        EXPECT_GT(Rms(clip.samples), 0.01);
    }
    // Further recipes may be added freely; removing or renaming one of these fails, and the
    // message names it.
    for (const char* needed : {"gunshot", "machine_gun_shot", "reload", "dry_fire", "tick", "ui_click", "deer_call",
                               "boar_grunt", "wolf_howl", "bear_growl", "bird_chirp", "jeep_engine", "helicopter_rotor",
                               "hurt", "wind"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    }
}

TEST(ClipRecipe, Parse_ErrorNamesTheFileAndTheField) {
    struct Case {
        const char* recipe;
        // Parts that must occur somewhere in the message, so their order and the text around them
        // are left open.
        std::vector<const char*> expected;
    };
    // Places are JSON pointers, so /frequency/1 is the second point of a curve. In a key "/"
    // becomes "~1" and "~" becomes "~0", which turns "a/b~" into "a~1b~0". The clip that is too
    // long ends at 10 + 15 = 25 s. The malformed text has 48 characters and breaks off, hence
    // column 49.
    const Case cases[] = {
        {R"({"layers": [{"wave": "sqare", "duration": 0.1, "frequency": 100}]})",
         {"bad.json at /layers/0/wave: expected one of sine, square, saw, triangle, noise, got \"sqare\""}},
        {R"({"layers": [{"wave": "sine", "frequency": 100}]})", {"bad.json at /layers/0/duration: missing"}},
        {R"({"layers": [{"wave": "sine", "duration": 0.1, "frequency": [100, -5]}]})",
         {"bad.json at /layers/0/frequency/1: expected a number from 1 to 20000 Hz, got -5"}},
        {R"({"layers": [{"wave": "sine", "duration": 0.1}]})", {"bad.json at /layers/0/frequency: missing"}},
        {R"({"layers": [{"wave": "noise", "duration": 0.1, "frequency": 300}]})",
         {"bad.json at /layers/0/frequency: noise has no frequency"}},
        {R"({"layers": [{"wave": "noise", "duration": 0.1, "envelope": {"atack": 0.01}}]})",
         {"bad.json at /layers/0/envelope/atack: unknown field"}},
        {R"({"layers": [{"wave": "noise", "duration": 0.1, "repeat": {"count": 2.5, "interval": 0.1}}]})",
         {"bad.json at /layers/0/repeat/count: expected a whole number"}},
        {R"({"layers": [{"wave": "noise", "duration": 15, "repeat": {"count": 2, "interval": 10}}]})",
         {"bad.json at /layers: the clip would last 25 s; at most 20 s"}},
        {R"({"layers": []})", {"bad.json at /layers: expected an array of one or more layers"}},
        // A wrong value is described, not printed whole; a key is escaped as pointers need.
        {R"({"layers": [{"wave": "noise", "duration": [1, 2, 3]}]})",
         {"bad.json at /layers/0/duration: expected a number above 0 to 20 s, got an array of 3"}},
        {R"({"a/b~": 1, "layers": [{"wave": "noise", "duration": 0.1}]})", {"bad.json at /a~1b~0: unknown field"}},
        {R"({"layers": [{"wave": "noise", "duration": 0.1}],)", {"bad.json at line 1, column 49: malformed JSON: "}},
        // Every problem of a file in one pass.
        {R"({"peak": 2, "layers": [{"wave": "noise", "duration": 0}]})",
         {"bad.json at /peak: expected a number above 0 to 1, got 2",
          "bad.json at /layers/0/duration: expected a number above 0 to 20 s, got 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        // The name only labels the messages; the recipe comes from the string and no such file is
        // needed.
        Result<ClipRecipe> recipe = ClipRecipe::Parse(c.recipe, "bad.json");
        ASSERT_FALSE(recipe);
        for (const char* part : c.expected) EXPECT_NE(recipe.ErrorMessage().find(part), std::string::npos) << recipe.ErrorMessage();
    }
}

// Keys that begin with an underscore are allowed as notes, both at the top and inside a layer,
// where other unknown keys are errors.
TEST(ClipRecipe, Parse_AcceptsNotes) {
    Result<ClipRecipe> recipe =
        ClipRecipe::Parse(R"({"_about": "a note", "layers": [{"_why": "thump", "wave": "noise", "duration": 0.1}]})", "ok.json");
    EXPECT_TRUE(recipe) << recipe.ErrorMessage();
}

class RecipeFolder : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads the folder.
    void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }

    // Must stay above the folder member, which is initialized from it. Each test gets its own
    // directory.
    test::TempDir dir{"tusk-audio"};
    const std::filesystem::path folder = dir.Path();
};

TEST_F(RecipeFolder, LoadFolder_NamesClipsAfterTheirFiles) {
    // Written before a_hiss.json, so the order checked below has to come from the names and not
    // from the order of creation.
    Write("b_beep.json", R"({"layers": [{"wave": "sine", "frequency": 800, "duration": 0.1}]})");
    Write("a_hiss.json", R"({"layers": [{"wave": "noise", "duration": 0.2}]})");
    // Would not parse as a recipe, so the load succeeds only if files of other types are passed
    // over.
    Write("readme.txt", "not a recipe");
    Result<std::vector<AudioClip>> clips = ClipSynth(kRate).LoadFolder(folder);
    ASSERT_TRUE(clips) << clips.ErrorMessage();
    ASSERT_EQ(clips.Value().size(), 2u);
    EXPECT_EQ(clips.Value()[0].name, "a_hiss");
    EXPECT_EQ(clips.Value()[1].name, "b_beep");
    EXPECT_EQ(clips.Value()[1].samples.size(), size_t(0.1 * kRate));
}

// One bad file fails the whole load, but the others are still read, so a single message lists all
// the bad ones and leaves out the good one.
TEST_F(RecipeFolder, LoadFolder_ReportsEveryBadFile) {
    Write("good.json", R"({"layers": [{"wave": "noise", "duration": 0.2}]})");
    Write("one.json", R"({"layers": [{"wave": "hum", "duration": 0.2}]})");
    Write("two.json", R"({"layers": [{"wave": "noise"}]})");
    Result<std::vector<AudioClip>> clips = ClipSynth(kRate).LoadFolder(folder);
    ASSERT_FALSE(clips);
    EXPECT_NE(clips.ErrorMessage().find((folder / "one.json").string() + " at /layers/0/wave"), std::string::npos);
    EXPECT_NE(clips.ErrorMessage().find((folder / "two.json").string() + " at /layers/0/duration"), std::string::npos);
    EXPECT_EQ(clips.ErrorMessage().find("good.json"), std::string::npos);

    // A folder that cannot be read is an error, not an empty list of clips.
    Result<std::vector<AudioClip>> missing = ClipSynth(kRate).LoadFolder(folder / "nowhere");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.ErrorMessage().find("nowhere: the sounds folder cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace tusk
