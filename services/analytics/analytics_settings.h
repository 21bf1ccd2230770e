// AnalyticsSettings: the player's and the developer's analytics choices, from the settings file.
#pragma once

#include <filesystem>
#include <string>

namespace tusk {

// The "analytics" section of settings.json, e.g. {"analytics": {"enabled": true, "endpoint": "https://..."}}.
struct AnalyticsSettings {
    bool enabled = true;   // the player's switch: off keeps and sends nothing
    std::string endpoint;  // where batches of events are sent; empty (the default) sends nothing
};

// The section in `settingsFile`; a missing file or section gives the defaults, a value of the wrong
// type is left at its default with a log line.
AnalyticsSettings ReadAnalyticsSettings(const std::filesystem::path& settingsFile);

}  // namespace tusk
