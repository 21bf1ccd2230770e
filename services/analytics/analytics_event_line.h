// The events file's line format: one JSON object per event, written by the service and read by the report.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/analytics_service.h"
#include "services/analytics/event_name.h"

namespace tusk {

// One event as the service keeps it.
struct AnalyticsEvent {
    std::chrono::system_clock::time_point time;
    EventName name;
    std::vector<AnalyticsService::Parameter> parameters;
};

// One event as read back from a file.
struct RecordedAnalyticsEvent {
    std::string time;     // UTC, "2026-12-25T07:13:10.123Z"
    std::string session;  // the launch that logged it
    std::string name;
    std::vector<AnalyticsService::Parameter> parameters;
};

// {"time":"...","session":"...","name":"...","parameters":[{"name":"...","value":...},...]} without a
// line break; "parameters" only when there are some. Text that is not UTF-8 is written with U+FFFD.
std::string FormatAnalyticsEventLine(const AnalyticsEvent& event, std::string_view session);

// The event of one line, or nothing when the line is damaged (not JSON, or not shaped as above).
std::optional<RecordedAnalyticsEvent> ParseAnalyticsEventLine(std::string_view line);

}  // namespace tusk
