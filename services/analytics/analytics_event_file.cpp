// Reading an events file back, line by line.
#include "services/analytics/analytics_event_file.h"

#include <fstream>
#include <string>

namespace tusk {

// Reads the file one line at a time and keeps what ParseAnalyticsEventLine accepts, so a damaged
// line costs only itself.
Result<AnalyticsEventFile> ReadAnalyticsEventFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{file.string() + " cannot be read"};
    AnalyticsEventFile contents;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode can leave a '\r' at the line's end, so it counts as blank here.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (std::optional<RecordedAnalyticsEvent> event = ParseAnalyticsEventLine(line)) contents.events.push_back(std::move(*event));
        else ++contents.damagedLines;
    }
    return contents;
}

}  // namespace tusk
