// PlayerSettings: reading the player's sections of the settings file, and writing back what changed.
#include "kit/settings/player_settings.h"

#include <array>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/content/settings_file.h"
#include "engine/core/log.h"

namespace tusk {
namespace {

// Loads the player's choices from five sections of a settings file and writes changed sections
// back. Read starts from the defaults and lets ReadSection replace each section whole or not at
// all, collecting a message for each bad one. The constructor keeps the result and logs the
// messages. Every later change goes through Set, which stores the new choices, has Write save them
// and then tells the listeners. The damaged flag carries an unreadable document from loading to
// the first save, where the old file is copied aside and all sections are written.
constexpr std::array<GraphicsQuality, 3> kQualities{GraphicsQuality::Low, GraphicsQuality::Medium,
                                                    GraphicsQuality::High};

// Reads the values of one section into `out`; one bad value spoils the section, which then keeps
// its defaults whole rather than a mix of the file and the defaults.
class SectionReader {
public:
    explicit SectionReader(ContentValue section) : section(std::move(section)) {}

    // A missing key leaves out at its default without complaint. Both bounds are allowed values,
    // so a volume of 0 or 1 passes.
    void Number(const char* key, float& out, float lowest, float highest) {
        const ContentValue found = section.Find(key);
        if (!found) return;
        // A value of the wrong type becomes NAN, so the check below rejects it together with
        // non-finite and out-of-range numbers.
        const float value = found.IsNumber() ? found.AsFloat() : NAN;
        if (!std::isfinite(value) || value < lowest || value > highest) return Fail(key);
        out = value;
    }
    void Bool(const char* key, bool& out) {
        const ContentValue found = section.Find(key);
        if (!found) return;
        if (!found.IsBool()) return Fail(key);
        out = found.AsBool();
    }
    void Quality(const char* key, GraphicsQuality& out) {
        const ContentValue found = section.Find(key);
        if (!found) return;
        for (GraphicsQuality quality : kQualities) {
            // The type is tested first, so AsString is called on strings alone; the comparison is
            // exact, and "High" does not match "high".
            if (found.IsString() && found.AsString() == GraphicsQualityName(quality)) {
                out = quality;
                return;
            }
        }
        Fail(key);
    }
    const char* BadKey() const { return badKey; }

private:
    void Fail(const char* key) {
        // Keeps the first bad key, since ReadSection reports one problem per section; later keys
        // are still read but no longer matter.
        if (!badKey) badKey = key;
    }

    ContentValue section;
    const char* badKey = nullptr;
};

std::string Describe(const std::filesystem::path& file, const std::string& what, const char* defaults) {
    return "settings: " + file.string() + " " + what + "; using the default " + defaults;
}

// The section `name` of `root` into `out`, which keeps its defaults when the section is missing or bad.
template <class T, class Fill>
void ReadSection(const ContentValue& root, const char* name, const char* defaults, T& out, Fill fill,
                 const std::filesystem::path& file, std::vector<std::string>& problems) {
    const ContentValue section = root.Find(name);
    if (!section) return;
    if (!section.IsObject()) {
        problems.push_back(Describe(file, "has a \"" + std::string(name) + "\" that is not an object", defaults));
        return;
    }
    // The section is read into a copy, and out changes only if every key was good. A valid
    // mouseSensitivity beside a fieldOfView of 200 is therefore dropped too.
    T read = out;
    SectionReader reader(section);
    fill(reader, read);
    if (const char* bad = reader.BadKey()) {
        problems.push_back(
            Describe(file, "has a bad \"" + std::string(name) + "." + bad + "\" value", defaults));
        return;
    }
    out = read;
}

// A sensitivity of 0 falls below this and counts as bad; it would multiply every pointer movement
// to nothing.
constexpr float kLeastSensitivity = 0.001f;
constexpr float kMostSensitivity = 100;

}  // namespace

const char* GraphicsQualityName(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low: return "low";
        case GraphicsQuality::Medium: return "medium";
        case GraphicsQuality::High: return "high";
    }
    // Reached only by a value outside the enumerators, which is then named like High.
    return "high";
}

SettingsRead PlayerSettings::Read(const std::filesystem::path& file) {
    SettingsRead read;
    std::error_code error;
    // The error_code overload reports a failed check through error instead of throwing.
    if (!std::filesystem::exists(file, error)) return read;  // a first run: nothing to complain about
    const Result<ContentTree> document = SettingsFile::Read(file);
    if (!document) {
        read.problems.push_back(Describe(file, document.ErrorMessage(), "settings"));
        // Set only when the whole document cannot be read. A bad section in a readable document
        // adds a problem but leaves this false, so the next save does not replace the file's other
        // sections.
        read.damaged = true;
        return read;
    }
    const ContentValue root = document.Value().Root();
    PlayerChoices& choices = read.choices;
    ReadSection(root, "look", "look settings", choices.look, [](SectionReader& r, LookSettings& look) {
        r.Number("mouseSensitivity", look.mouseSensitivity, kLeastSensitivity, kMostSensitivity);
        r.Number("touchSensitivity", look.touchSensitivity, kLeastSensitivity, kMostSensitivity);
        r.Bool("invertLook", look.invertLook);
        r.Number("scopeSensitivity", look.scopeSensitivity, kLeastSensitivity, kMostSensitivity);
        r.Number("fieldOfView", look.fieldOfView, 30, 120);
    }, file, read.problems);
    ReadSection(root, "audio", "volume", choices.sound, [](SectionReader& r, SoundSettings& sound) {
        r.Number("masterVolume", sound.masterVolume, 0, 1);
    }, file, read.problems);
    ReadSection(root, "display", "display settings", choices.display, [](SectionReader& r, DisplaySettings& display) {
        r.Bool("fullscreen", display.fullscreen);
        r.Quality("quality", display.quality);
        r.Bool("colourBlindMarkers", display.colourBlindMarkers);
    }, file, read.problems);
    ReadSection(root, "analytics", "analytics choice", choices.analytics, [](SectionReader& r, bool& enabled) {
        r.Bool("enabled", enabled);
    }, file, read.problems);
    ReadSection(root, "network", "network choice", choices.offlineOk, [](SectionReader& r, bool& offlineOk) {
        r.Bool("offlineOk", offlineOk);
    }, file, read.problems);
    return read;
}

// Loading writes nothing: even a damaged file stays as it is until a choice changes.
PlayerSettings::PlayerSettings(std::filesystem::path settingsFile) : file(std::move(settingsFile)) {
    SettingsRead read = Read(file);
    choices = read.choices;
    damaged = read.damaged;
    for (const std::string& problem : read.problems) log::Write(problem);
}

// Equal choices return early, with no write and no event. Otherwise the new choices are in place
// before Write compares them with the old ones and before listeners run, so a listener reading the
// settings sees the new values.
void PlayerSettings::Set(const PlayerChoices& chosen) {
    if (chosen == choices) return;
    const PlayerChoices before = std::exchange(choices, chosen);
    Write(before);
    onChanged.Invoke();
}

void PlayerSettings::SetLook(const LookSettings& look) {
    PlayerChoices chosen = choices;
    chosen.look = look;
    Set(chosen);
}

void PlayerSettings::ResetToDefaults() {
    PlayerChoices defaults;
    // The analytics choice survives a reset; everything else, offlineOk included, goes back to its
    // default.
    defaults.analytics = choices.analytics;
    Set(defaults);
}

void PlayerSettings::Write(const PlayerChoices& before) {
    // The copy has to come before the loop below, which writes to the same path.
    if (damaged) KeepDamagedFile();
    const LookSettings& look = choices.look;
    const DisplaySettings& display = choices.display;
    // A damaged file is replaced whole, so that nothing of it is read again.
    const struct {
        const char* name;
        // Compared section by section: changing only the volume writes "audio" and leaves the
        // other four sections alone.
        bool changed;
        SettingsFile::Section values;
    } sections[] = {
        {"look", damaged || look != before.look,
         {{"mouseSensitivity", look.mouseSensitivity},
          {"touchSensitivity", look.touchSensitivity},
          {"invertLook", look.invertLook},
          {"scopeSensitivity", look.scopeSensitivity},
          {"fieldOfView", look.fieldOfView}}},
        {"audio", damaged || choices.sound != before.sound, {{"masterVolume", choices.sound.masterVolume}}},
        {"display", damaged || display != before.display,
         {{"fullscreen", display.fullscreen},
          {"quality", std::string(GraphicsQualityName(display.quality))},
          {"colourBlindMarkers", display.colourBlindMarkers}}},
        {"analytics", damaged || choices.analytics != before.analytics, {{"enabled", choices.analytics}}},
        {"network", damaged || choices.offlineOk != before.offlineOk, {{"offlineOk", choices.offlineOk}}},
    };
    // Cleared after the table has taken the flag into account, so this save still writes all five
    // sections and later ones only what changed.
    damaged = false;
    for (const auto& section : sections) {
        if (!section.changed) continue;
        if (Result<void> written = SettingsFile::WriteSection(file, section.name, section.values); !written)
            log::Write("settings: " + written.ErrorMessage());
    }
}

void PlayerSettings::KeepDamagedFile() {
    const std::filesystem::path kept = file.string() + ".damaged";
    std::error_code error;
    // Copies rather than moves, so the original stays in place; an earlier .damaged copy is
    // overwritten. A failed copy is logged and does not stop the save.
    std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing, error);
    if (error) log::Write("settings: the damaged " + file.string() + " could not be kept: " + error.message());
    else log::Write("settings: the damaged " + file.string() + " is kept as " + kept.string());
}

}  // namespace tusk
