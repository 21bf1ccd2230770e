// AnalyticsSettings: the one place that reads the "analytics" section of the settings file.
#include "services/analytics/analytics_settings.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace tusk {

AnalyticsSettings ReadAnalyticsSettings(const std::filesystem::path& settingsFile) {
    AnalyticsSettings settings;
    std::ifstream in(settingsFile);
    if (!in) return settings;
    // A file that is not JSON is reported by the look settings, which read the same file.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object() || !document.contains("analytics")) return settings;
    const nlohmann::json& section = document["analytics"];
    if (!section.is_object()) {
        log::Write(fmt::format("settings: {} \"analytics\" is not an object; analytics keeps its defaults", settingsFile.string()));
        return settings;
    }
    if (auto enabled = section.find("enabled"); enabled != section.end()) {
        if (enabled->is_boolean()) settings.enabled = enabled->get<bool>();
        else log::Write(fmt::format("settings: {} \"analytics.enabled\" is not true or false; ignored", settingsFile.string()));
    }
    if (auto endpoint = section.find("endpoint"); endpoint != section.end()) {
        if (endpoint->is_string()) settings.endpoint = endpoint->get<std::string>();
        else log::Write(fmt::format("settings: {} \"analytics.endpoint\" is not a text; ignored", settingsFile.string()));
    }
    return settings;
}

}  // namespace tusk
