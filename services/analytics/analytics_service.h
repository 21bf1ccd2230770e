// AnalyticsService: where the game reports what players do, as named events.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tusk {

// The outcome of the start-up dependency check.
enum class AnalyticsDependencyStatus {
    Available,           // every event can be kept (and sent, when an endpoint is set)
    UnavailableStorage,  // the events file cannot be created or written
    UnavailableNetwork,  // the upload library could not be set up
};

// The status's symbolic name, e.g. "UnavailableStorage", for the developer log.
const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status);

// Every call is made on the main thread and returns at once: logging is fire-and-forget and
// never changes what the game does, whatever becomes of the event.
class AnalyticsService {
public:
    // A named parameter of an event; the order of an event's parameters is kept.
    struct Parameter {
        std::string name;
        std::variant<std::string, double> value;
        bool operator==(const Parameter&) const = default;
    };

    virtual ~AnalyticsService() = default;

    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::vector<Parameter> parameters) = 0;

    // Checks, and repairs where it can, what the service needs, in the background. `onChecked`
    // then runs on the main thread, among the notifications of a later frame. Events logged before
    // the check has finished are kept like any other.
    virtual void CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> onChecked) = 0;
};

}  // namespace tusk
