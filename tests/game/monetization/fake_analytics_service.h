// FakeAnalyticsService: keeps every event it is handed, and the pending dependency check for the test to answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/analytics/analytics_service.h"

namespace tusk::test {

// Stores events in the order they are logged and keeps the callback of the dependency check, so
// that a test decides when and how it is answered. Nothing is answered on its own.
class FakeAnalyticsService final : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<Parameter> parameters;
        bool operator==(const Event&) const = default;
    };

    // Stored with an empty parameter list, so it equals an Event written as a name and {}.
    void LogEvent(std::string_view name) override { events.push_back({std::string(name), {}}); }
    void LogEvent(std::string_view name, std::vector<Parameter> parameters) override {
        events.push_back({std::string(name), std::move(parameters)});
    }
    void CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> onChecked) override {
        ++checks;
        // A later check replaces the callback; the counter tells how many were made.
        pendingCheck = std::move(onChecked);
    }

    // For tests that care about which events came and in what order, but not about their
    // parameters.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& event : events) names.push_back(event.name);
        return names;
    }

    std::vector<Event> events;
    int checks = 0;
    std::function<void(AnalyticsDependencyStatus)> pendingCheck;
};

}  // namespace tusk::test
