// AnalyticsService: the names of the dependency statuses.
#include "services/analytics/analytics_service.h"

namespace tusk {

// Maps each status to a string literal, which the caller must not free; a value outside the
// enumerators falls past the switch to "Unknown".
const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status) {
    switch (status) {
        case AnalyticsDependencyStatus::Available: return "Available";
        case AnalyticsDependencyStatus::UnavailableStorage: return "UnavailableStorage";
        case AnalyticsDependencyStatus::UnavailableNetwork: return "UnavailableNetwork";
    }
    return "Unknown";
}

}  // namespace tusk
