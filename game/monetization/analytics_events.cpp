// Analytics events: the developer log, then the analytics service.
#include "game/monetization/analytics_events.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/monetization/game_services.h"

namespace tusk {
namespace {

std::string ValueText(const std::variant<std::string, double>& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return *text;
    return fmt::format("{}", std::get<double>(value));
}

// Events may be logged where no game runs (tools, tests of the names alone): then the log is all.
AnalyticsService* Analytics() {
    Engine* engine = Engine::Running();
    GameServices* services = engine ? GameServices::Of(*engine) : nullptr;
    return services ? services->analytics : nullptr;
}

}  // namespace

void LogAnalyticsEvent(const std::string& name) {
    log::Write(fmt::format("Analytics event: {}", name));
    if (AnalyticsService* analytics = Analytics()) analytics->LogEvent(name);
}

void LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::string line = "Analytics event: " + name;
    for (const AnalyticsParameter& parameter : parameters) line += " " + parameter.name + "=" + ValueText(parameter.value);
    log::Write(line);
    if (AnalyticsService* analytics = Analytics()) analytics->LogEvent(name, parameters);
}

}  // namespace tusk
