// Ad settings: reading the settings file's "ads" section.
#include "app/ad_settings.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tusk {

Result<void> ApplyAdSettingsFile(const std::filesystem::path& file, LocalAdNetworkConfig& config) {
    std::ifstream in(file);
    if (!in) return {};
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded() || !settings.is_object() || !settings.contains("ads")) return {};
    const nlohmann::json& ads = settings["ads"];
    if (!ads.is_object()) return Error{fmt::format("{}: \"ads\" must be an object", file.string())};
    for (const auto& [name, value] : ads.items()) {
        // Every value goes through the --ads parser as the text it would have there.
        std::string text;
        if (value.is_string()) text = value.get<std::string>();
        else if (value.is_boolean() || value.is_number()) text = value.dump();
        else return Error{fmt::format("{}: ads/{} must be a number, a text or true/false", file.string(), name)};
        if (Result<void> applied = ApplyAdSetting(config, name, text); !applied)
            return Error{fmt::format("{}: {}", file.string(), applied.ErrorMessage())};
    }
    return {};
}

}  // namespace tusk
