// PlayerSettings: reading and writing the "look" section of the settings file.
#include "kit/settings/player_settings.h"

#include <cmath>
#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace tusk {
namespace {

using nlohmann::json;

// A sensitivity must be a positive finite number; anything else makes the file bad.
bool ReadSensitivity(const json& look, const char* key, float& out) {
    auto found = look.find(key);
    if (found == look.end()) return true;
    if (!found->is_number()) return false;
    const float value = found->get<float>();
    if (!std::isfinite(value) || value <= 0) return false;
    out = value;
    return true;
}

std::string Describe(const std::filesystem::path& file, const std::string& what) {
    return "settings: " + file.string() + " " + what + "; using the default look settings";
}

// The whole file as JSON, or an empty object when it is missing or unreadable (other sections are lost then).
json ExistingDocument(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return json::object();
    json document = json::parse(in, nullptr, false);
    return document.is_object() ? document : json::object();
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
    std::ifstream in(file);
    if (!in) return Error{Describe(file, "is missing")};
    const json document = json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return Error{Describe(file, "is not a JSON object")};
    auto section = document.find("look");
    if (section == document.end()) return LookSettings{};
    if (!section->is_object()) return Error{Describe(file, "has a \"look\" that is not an object")};

    LookSettings settings;
    const json& lookJson = *section;
    bool ok = ReadSensitivity(lookJson, "mouseSensitivity", settings.mouseSensitivity) &&
              ReadSensitivity(lookJson, "touchSensitivity", settings.touchSensitivity) &&
              ReadSensitivity(lookJson, "scopeSensitivity", settings.scopeSensitivity);
    if (auto invert = lookJson.find("invertLook"); ok && invert != lookJson.end()) {
        ok = invert->is_boolean();
        if (ok) settings.invertLook = invert->get<bool>();
    }
    if (!ok) return Error{Describe(file, "has a bad \"look\" value")};
    return settings;
}

Result<void> PlayerSettings::Write(const std::filesystem::path& file, const LookSettings& settings) {
    json document = ExistingDocument(file);
    document["look"] = {{"mouseSensitivity", settings.mouseSensitivity},
                        {"touchSensitivity", settings.touchSensitivity},
                        {"invertLook", settings.invertLook},
                        {"scopeSensitivity", settings.scopeSensitivity}};
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // Written beside the file and renamed over it, so a crash never leaves half a file.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << document.dump(2) << '\n';
        if (!out) return Error{"settings: cannot write " + partial.string()};
    }
    std::filesystem::rename(partial, file, error);
    if (error) return Error{"settings: cannot replace " + file.string() + ": " + error.message()};
    return {};
}

}  // namespace tusk
