// PlayerSettings: reading and writing the "look" section of the settings file.
#include "kit/settings/player_settings.h"

#include <cmath>
#include <utility>

#include "engine/content/settings_file.h"
#include "engine/core/log.h"

namespace tusk {
namespace {

// A sensitivity must be a positive finite number; anything else makes the file bad.
bool ReadSensitivity(const ContentValue& look, const char* key, float& out) {
    const ContentValue found = look.Find(key);
    if (!found) return true;
    if (!found.IsNumber()) return false;
    const float value = found.AsFloat();
    if (!std::isfinite(value) || value <= 0) return false;
    out = value;
    return true;
}

std::string Describe(const std::filesystem::path& file, const std::string& what) {
    return "settings: " + file.string() + " " + what + "; using the default look settings";
}

}  // namespace

PlayerSettings::PlayerSettings(std::filesystem::path settingsFile) : file(std::move(settingsFile)) {
    Result<LookSettings> read = Read(file);
    if (read) {
        look = read.Value();
    } else {
        log::Write(read.ErrorMessage());
    }
}

void PlayerSettings::SetLook(const LookSettings& settings) {
    look = settings;
    if (Result<void> written = Write(file, look); !written) log::Write(written.ErrorMessage());
}

Result<LookSettings> PlayerSettings::Read(const std::filesystem::path& file) {
    const Result<ContentTree> document = SettingsFile::Read(file);
    if (!document) return Error{Describe(file, document.ErrorMessage())};
    const ContentValue section = document.Value().Root().Find("look");
    if (!section) return LookSettings{};
    if (!section.IsObject()) return Error{Describe(file, "has a \"look\" that is not an object")};

    LookSettings settings;
    bool ok = ReadSensitivity(section, "mouseSensitivity", settings.mouseSensitivity) &&
              ReadSensitivity(section, "touchSensitivity", settings.touchSensitivity) &&
              ReadSensitivity(section, "scopeSensitivity", settings.scopeSensitivity);
    if (const ContentValue invert = section.Find("invertLook"); ok && invert) {
        ok = invert.IsBool();
        if (ok) settings.invertLook = invert.AsBool();
    }
    if (!ok) return Error{Describe(file, "has a bad \"look\" value")};
    return settings;
}

Result<void> PlayerSettings::Write(const std::filesystem::path& file, const LookSettings& settings) {
    const Result<void> written = SettingsFile::WriteSection(file, "look",
                                                            {{"mouseSensitivity", settings.mouseSensitivity},
                                                             {"touchSensitivity", settings.touchSensitivity},
                                                             {"invertLook", settings.invertLook},
                                                             {"scopeSensitivity", settings.scopeSensitivity}});
    if (!written) return Error{"settings: " + written.ErrorMessage()};
    return {};
}

}  // namespace tusk
