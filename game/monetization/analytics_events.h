// The one way the game reports an analytics event: every event name of the game passes through here.
#pragma once

#include <string>
#include <vector>

#include "services/analytics/analytics_service.h"

namespace tusk {

// A named event parameter; the ad-revenue report is the one event that carries them.
using AnalyticsParameter = AnalyticsService::Parameter;

// Fire-and-forget: logging never changes what the game does. Every event is written to the developer
// log as "Analytics event: <name>" and handed to the running engine's analytics service, if it has one.
void LogAnalyticsEvent(const std::string& name);
// Parameters in order, written as " name=value" after the name.
void LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

}  // namespace tusk
