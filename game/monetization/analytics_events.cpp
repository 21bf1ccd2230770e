// Analytics events: written to the developer log.
#include "game/monetization/analytics_events.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace tusk {
namespace {

std::string ValueText(const std::variant<std::string, double>& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return *text;
    return fmt::format("{}", std::get<double>(value));
}

}  // namespace

void LogAnalyticsEvent(const std::string& name) { log::Write(fmt::format("Analytics event: {}", name)); }

void LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::string line = "Analytics event: " + name;
    for (const AnalyticsParameter& parameter : parameters) line += " " + parameter.name + "=" + ValueText(parameter.value);
    log::Write(line);
}

}  // namespace tusk
