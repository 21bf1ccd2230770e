// The one way the game reports an analytics event: every event name of the game passes through here.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace tusk {

// A named event parameter; the ad-revenue report is the one event that carries them.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

// Fire-and-forget: logging never changes what the game does. Until the analytics service is wired in,
// the event goes to the developer log only, as "Analytics event: <name>".
void LogAnalyticsEvent(const std::string& name);
// Parameters in order, written as " name=value" after the name.
void LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

}  // namespace tusk
