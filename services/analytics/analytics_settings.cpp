// AnalyticsSettings: the one place that reads the "analytics" section of the settings file.
#include "services/analytics/analytics_settings.h"

#include <fmt/format.h>

#include "engine/content/settings_file.h"
#include "engine/core/log.h"

namespace tusk {

AnalyticsSettings ReadAnalyticsSettings(const std::filesystem::path& settingsFile) {
    AnalyticsSettings settings;
    // Read under the content limits, like every other reader of this file. A missing file or one that
    // is not JSON is reported by the look settings, which read the same file.
    const Result<ContentTree> document = SettingsFile::Read(settingsFile);
    if (!document) return settings;
    const ContentValue section = document.Value().Root().Find("analytics");
    if (!section) return settings;
    if (!section.IsObject()) {
        log::Write(fmt::format("settings: {} \"analytics\" is not an object; analytics keeps its defaults", settingsFile.string()));
        return settings;
    }
    if (const ContentValue enabled = section.Find("enabled")) {
        if (enabled.IsBool()) settings.enabled = enabled.AsBool();
        else log::Write(fmt::format("settings: {} \"analytics.enabled\" is not true or false; ignored", settingsFile.string()));
    }
    if (const ContentValue endpoint = section.Find("endpoint")) {
        if (endpoint.IsString()) settings.endpoint = endpoint.AsString();
        else log::Write(fmt::format("settings: {} \"analytics.endpoint\" is not a text; ignored", settingsFile.string()));
    }
    return settings;
}

}  // namespace tusk
