// Reading an events file back: every event it holds, and how many of its lines were damaged.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/core/result.h"
#include "services/analytics/analytics_event_line.h"

namespace tusk {

struct AnalyticsEventFile {
    std::vector<RecordedAnalyticsEvent> events;  // in file order
    std::size_t damagedLines = 0;                // skipped; blank lines are not counted
};

// An error only when the file cannot be read at all.
Result<AnalyticsEventFile> ReadAnalyticsEventFile(const std::filesystem::path& file);

}  // namespace tusk
