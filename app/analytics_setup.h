// Analytics in the app: the local service made from the player's settings, and the report command.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "app/paths.h"
#include "services/analytics/local_analytics_service.h"

namespace tusk {

// $XDG_STATE_HOME/tuskmoor/analytics.jsonl
std::filesystem::path AnalyticsEventsFile(const GamePaths& paths);

// The game's analytics service, as the "analytics" section of the settings file asks. Make it after the
// engine it posts to (so that it is gone first) and hand the game `.get()` as its AnalyticsService*.
std::unique_ptr<LocalAnalyticsService> CreateLocalAnalytics(const GamePaths& paths, Engine& engine);

// `tuskmoor --analytics-report [FILE]`: the summary of an events file on `out`; 1 when it cannot be read.
int PrintAnalyticsReport(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace tusk
