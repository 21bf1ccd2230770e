// Analytics in the app: where the events file lives, the service from the settings, the report.
#include "app/analytics_setup.h"

#include "game/monetization/analytics_report.h"
#include "services/analytics/analytics_event_file.h"

namespace tusk {

// Ties the analytics service to the game's folders and turns an events file into a printed
// summary. The service and the report command's default file both get their path from one
// function, so they agree on the place. The report reads the file to its end before it prints, so
// a failed read leaves `out` untouched.
std::filesystem::path AnalyticsEventsFile(const GamePaths& paths) { return paths.state / "analytics.jsonl"; }

std::unique_ptr<LocalAnalyticsService> CreateLocalAnalytics(const GamePaths& paths, Engine& engine) {
    LocalAnalyticsDef def;
    def.file = AnalyticsEventsFile(paths);
    def.settings = ReadAnalyticsSettings(paths.config / "settings.json");
    return std::make_unique<LocalAnalyticsService>(std::move(def), engine);
}

int PrintAnalyticsReport(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    Result<AnalyticsEventFile> read = ReadAnalyticsEventFile(file);
    if (!read) {
        err << "tuskmoor: " << read.ErrorMessage() << "\n";
        return 1;
    }
    AnalyticsReport report;
    for (const RecordedAnalyticsEvent& event : read.Value().events) report.Add(event);
    report.AddDamagedLines(read.Value().damagedLines);
    out << "Analytics report of " << file.string() << "\n";
    report.Print(out);
    return 0;
}

}  // namespace tusk
