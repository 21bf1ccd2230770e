// ClipRecipe: parsing and checking a recipe file, with errors that name the file and the field.
#include "engine/audio/clip_recipe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/content/content_tree.h"

namespace tusk {
namespace {

// Nothing a recipe describes is longer than this; it also caps the memory a typo could ask for.
constexpr float kMaxSeconds = 20;
// Upper bound of each frequency and cutoff point; it lies below half of AudioSystem's 48000 Hz
// output rate.
constexpr float kMaxHz = 20000;

// ReadWave matches these names exactly, case included. kWaveChoices repeats them for the messages,
// so the two have to change together.
constexpr std::array<std::pair<std::string_view, Waveform>, 5> kWaveNames{{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"saw", Waveform::Saw},
    {"triangle", Waveform::Triangle},
    {"noise", Waveform::Noise},
}};
constexpr std::string_view kWaveChoices = "one of sine, square, saw, triangle, noise";

// Both ends are allowed unless minExclusive is set, which leaves out the lower one: {0, 1, true}
// accepts 0.001 and 1 but not 0.
struct Range {
    float min;
    float max;
    bool minExclusive = false;
};

// Reads fields while collecting every error, so one pass over a file reports all of them.
class RecipeReader {
public:
    explicit RecipeReader(const std::string& file) : file(file) {}

    // `path` is the JSON pointer of the value, as in every other content message: "/layers/0/wave".
    void Fail(const std::string& path, const std::string& message) {
        // The separator goes in front of later errors only, giving one error per line. An empty
        // string means nothing has failed, which is what Parse tests.
        if (!errors.empty()) errors += '\n';
        errors += path.empty() ? fmt::format("{}: {}", file, message) : fmt::format("{} at {}: {}", file, path, message);
    }
    const std::string& Errors() const { return errors; }

    // The pointer of member `key` below `base`, with "~" and "/" escaped as pointers need.
    static std::string Join(const std::string& base, std::string_view key) {
        std::string pointer = base + "/";
        // Each character is escaped on its own, so the "~" of an escape is not escaped again:
        // "a/b~c" becomes "a~1b~0c".
        for (const char c : key) pointer += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
        return pointer;
    }

    bool ExpectObject(const ContentValue& value, const std::string& path) {
        if (value.IsObject()) return true;
        Fail(path, fmt::format("expected an object, got {}", value.Describe()));
        return false;
    }

    // Makes a misspelt optional field an error; the readers would take it as absent and quietly
    // keep the default.
    void OnlyKeys(const ContentValue& object, const std::string& path, std::initializer_list<std::string_view> known) {
        for (const ContentMember& member : object.Members()) {
            // Keys starting with "_" are notes, as in the other content files.
            if (member.key.starts_with('_')) continue;
            if (std::find(known.begin(), known.end(), member.key) == known.end())
                Fail(Join(path, member.key), fmt::format("unknown field (known: {})", fmt::join(known, ", ")));
        }
    }

    static std::string Expected(Range range, std::string_view unit) {
        return fmt::format("a number {} {} to {}{}", range.minExclusive ? "above" : "from", range.min, range.max, unit);
    }

    // `value` as a number within `range`; `unit` goes into the message.
    bool ReadNumber(const ContentValue& value, const std::string& path, Range range, std::string_view unit,
                    float& out) {
        // Compared as a double, before narrowing: 1.00000001 is refused for a maximum of 1,
        // although as a float it would round to 1. On failure `out` keeps its earlier value.
        const bool inRange = value.IsNumber() && std::isfinite(value.AsDouble()) &&
                             (range.minExclusive ? value.AsDouble() > range.min : value.AsDouble() >= range.min) &&
                             value.AsDouble() <= range.max;
        if (!inRange) {
            Fail(path, fmt::format("expected {}, got {}", Expected(range, unit), value.Describe()));
            return false;
        }
        out = value.AsFloat();
        return true;
    }

    void Number(const ContentValue& object, const std::string& path, std::string_view key, Range range,
                std::string_view unit, float& out) {
        // An absent key is no error and leaves `out` at its default.
        if (const ContentValue found = object.Find(key)) ReadNumber(found, Join(path, key), range, unit, out);
    }

    void Required(const ContentValue& object, const std::string& path, std::string_view key, Range range,
                  std::string_view unit, float& out) {
        // Absence is tested here because Number passes over it. A value that is present but bad
        // gets Number's range error instead, so it is reported once.
        if (!object.Contains(key)) {
            Fail(Join(path, key), fmt::format("missing; expected {}", Expected(range, unit)));
            return;
        }
        Number(object, path, key, range, unit, out);
    }

    // One number, or an array of at least two spread over a layer.
    void Curve(const ContentValue& object, const std::string& path, std::string_view key, std::vector<float>& out) {
        const ContentValue found = object.Find(key);
        if (!found) return;
        const std::string at = Join(path, key);
        // The lower bound matters to CurveAt in the synthesizer, which divides one point by the
        // one before it and so needs them above zero.
        const Range hz{1, kMaxHz};
        if (found.IsArray()) {
            if (found.Size() < 2) {
                Fail(at, "expected a number of Hz or an array of two or more");
                return;
            }
            for (size_t i = 0; i < found.Size(); ++i) {
                float hzValue = 0;
                // A bad element is reported by its index, as in "/layers/0/lowPass/1", and the
                // rest are still checked. The shortened curve is never rendered, since Parse then
                // returns errors and no recipe.
                if (ReadNumber(found[i], fmt::format("{}/{}", at, i), hz, " Hz", hzValue)) out.push_back(hzValue);
            }
            return;
        }
        float single = 0;
        if (ReadNumber(found, at, hz, " Hz", single)) out = {single};
    }

    void Bool(const ContentValue& object, const std::string& path, std::string_view key, bool& out) {
        const ContentValue found = object.Find(key);
        if (!found) return;
        if (found.IsBool())
            out = found.AsBool();
        else
            Fail(Join(path, key), fmt::format("expected true or false, got {}", found.Describe()));
    }

private:
    std::string file;
    std::string errors;
};

void ReadWave(RecipeReader& reader, const ContentValue& layer, const std::string& path, Waveform& out) {
    const ContentValue found = layer.Find("wave");
    const std::string at = RecipeReader::Join(path, "wave");
    if (!found) {
        reader.Fail(at, fmt::format("missing; expected {}", kWaveChoices));
        return;
    }
    for (const auto& [name, wave] : kWaveNames) {
        if (found.IsString() && found.AsString() == name) {
            out = wave;
            return;
        }
    }
    reader.Fail(at, fmt::format("expected {}, got {}", kWaveChoices, found.Describe()));
}

// Each field is optional by itself: an envelope with only a decay of 0.12 keeps attack 0.005,
// sustain 1 and release 0.01. The times are not compared with the layer's duration.
void ReadEnvelope(RecipeReader& reader, const ContentValue& layer, const std::string& path, Envelope& out) {
    const ContentValue found = layer.Find("envelope");
    if (!found) return;
    const std::string at = RecipeReader::Join(path, "envelope");
    if (!reader.ExpectObject(found, at)) return;
    reader.OnlyKeys(found, at, {"attack", "decay", "sustain", "release"});
    const Range seconds{0, kMaxSeconds};
    reader.Number(found, at, "attack", seconds, " s", out.attack);
    reader.Number(found, at, "decay", seconds, " s", out.decay);
    reader.Number(found, at, "sustain", {0, 1}, "", out.sustain);
    reader.Number(found, at, "release", seconds, " s", out.release);
}

void ReadModulation(RecipeReader& reader, const ContentValue& layer, const std::string& path, std::string_view key,
                    Modulation& out) {
    const ContentValue found = layer.Find(key);
    if (!found) return;
    const std::string at = RecipeReader::Join(path, key);
    if (!reader.ExpectObject(found, at)) return;
    reader.OnlyKeys(found, at, {"rate", "depth"});
    // Both fields are required and must be above zero. A layer without the modulation leaves out
    // the whole object, and its depth then stays 0, which has no effect on the sound.
    reader.Required(found, at, "rate", {0, 200, true}, " Hz", out.rate);
    reader.Required(found, at, "depth", {0, 1, true}, "", out.depth);
}

void ReadRepeat(RecipeReader& reader, const ContentValue& layer, const std::string& path, SynthLayer& out) {
    const ContentValue found = layer.Find("repeat");
    if (!found) return;
    const std::string at = RecipeReader::Join(path, "repeat");
    if (!reader.ExpectObject(found, at)) return;
    reader.OnlyKeys(found, at, {"count", "interval"});
    // Starting at 1 lets a missing or out-of-range count pass the whole-number test below, so it
    // is not reported twice.
    float count = 1;
    reader.Required(found, at, "count", {1, 100}, "", count);
    if (count != std::floor(count)) reader.Fail(RecipeReader::Join(at, "count"), "expected a whole number");
    // The count is within 1..100 here, so the conversion fits. A fraction such as 2.5 is cut to 2,
    // but its error already bars the recipe.
    out.repeatCount = int(count);
    reader.Required(found, at, "interval", {0, kMaxSeconds, true}, " s", out.repeatInterval);
}

// Reading goes on after a bad field so that one load reports as much as it can. The layer then
// holds defaults in place of the bad values, and Parse discards it.
SynthLayer ReadLayer(RecipeReader& reader, const ContentValue& layer, const std::string& path) {
    SynthLayer out;
    if (!reader.ExpectObject(layer, path)) return out;
    reader.OnlyKeys(layer, path,
                    {"wave", "start", "duration", "frequency", "envelope", "volume", "lowPass", "highPass", "tremolo",
                     "vibrato", "repeat"});
    ReadWave(reader, layer, path, out.wave);
    reader.Number(layer, path, "start", {0, kMaxSeconds}, " s", out.start);
    reader.Required(layer, path, "duration", {0, kMaxSeconds, true}, " s", out.duration);
    reader.Curve(layer, path, "frequency", out.frequency);
    // Needs the wave read above. Noise must have no frequency and other waves must have one,
    // because AddLayer samples that curve for them and CurveAt cannot take an empty one.
    if (out.wave == Waveform::Noise && layer.Contains("frequency"))
        reader.Fail(RecipeReader::Join(path, "frequency"), "noise has no frequency; shape it with lowPass and highPass");
    if (out.wave != Waveform::Noise && !layer.Contains("frequency"))
        reader.Fail(RecipeReader::Join(path, "frequency"), "missing; expected a number of Hz or an array of them");
    ReadEnvelope(reader, layer, path, out.envelope);
    reader.Number(layer, path, "volume", {0, 4}, "", out.volume);
    reader.Curve(layer, path, "lowPass", out.lowPass);
    reader.Curve(layer, path, "highPass", out.highPass);
    ReadModulation(reader, layer, path, "tremolo", out.tremolo);
    ReadModulation(reader, layer, path, "vibrato", out.vibrato);
    ReadRepeat(reader, layer, path, out);
    return out;
}

}  // namespace

float ClipRecipe::LengthSeconds() const {
    if (length > 0) return length;
    float end = 0;
    for (const SynthLayer& layer : layers) end = std::max(end, layer.EndSeconds());
    return end;
}

// Malformed JSON or a root that is no object ends the parse at once. After that, errors gather in
// the reader and come back together, so a recipe is returned only when there are none.
Result<ClipRecipe> ClipRecipe::Parse(std::string_view jsonText, const std::string& fileLabel) {
    RecipeReader reader(fileLabel);
    const Result<ContentTree> parsed = ContentTree::Parse(jsonText, ContentTree::Comments::Allowed, fileLabel);
    if (!parsed) return Error{parsed.ErrorMessage()};
    const ContentValue root = parsed.Value().Root();
    ClipRecipe recipe;
    if (!reader.ExpectObject(root, "")) return Error{reader.Errors()};
    reader.OnlyKeys(root, "", {"layers", "length", "peak", "loop", "seed"});
    reader.Number(root, "", "length", {0, kMaxSeconds, true}, " s", recipe.length);
    reader.Number(root, "", "peak", {0, 1, true}, "", recipe.peak);
    reader.Bool(root, "", "loop", recipe.loop);
    float seed = 1;
    reader.Number(root, "", "seed", {0, 1e9f}, "", seed);
    // The range up to 1e9 fits uint32_t; a fraction is dropped, so 2.7 seeds as 2.
    recipe.seed = uint32_t(seed);

    const ContentValue layers = root.Find("layers");
    if (!layers.IsArray() || layers.Empty()) {
        reader.Fail("/layers", "expected an array of one or more layers");
    } else {
        for (size_t i = 0; i < layers.Size(); ++i)
            recipe.layers.push_back(ReadLayer(reader, layers[i], fmt::format("/layers/{}", i)));
    }
    // Each time field is capped alone, but their sum is not: start 10 with duration 15 would last
    // 25 s. The test waits for an error-free recipe, as half-read layers would give a meaningless
    // length.
    if (reader.Errors().empty() && recipe.LengthSeconds() > kMaxSeconds)
        reader.Fail("/layers", fmt::format("the clip would last {} s; at most {} s", recipe.LengthSeconds(), kMaxSeconds));
    if (!reader.Errors().empty()) return Error{reader.Errors()};
    return recipe;
}

}  // namespace tusk
