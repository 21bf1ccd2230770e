// The events file's line format, on nlohmann::json (kept out of every header).
#include "services/analytics/analytics_event_line.h"

#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tusk {
namespace {

using nlohmann::ordered_json;

// Converts events to single-line JSON and back. Writing goes through FormatAnalyticsEventLine,
// which takes its timestamp from UtcText; reading goes through ParseAnalyticsEventLine, which
// hands each parameter to ParseParameter. Reading is all or nothing: one missing field or
// malformed parameter rejects the whole line. The time stays text when read back.
std::string UtcText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    // Whole seconds go to the calendar conversion and the remainder is printed as the fraction:
    // 1500 ms gives second 1 and ".500".
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds % 1000);
}

std::optional<AnalyticsService::Parameter> ParseParameter(const ordered_json& item) {
    if (!item.is_object()) return std::nullopt;
    auto name = item.find("name");
    auto value = item.find("value");
    if (name == item.end() || !name->is_string() || value == item.end()) return std::nullopt;
    if (value->is_string()) return AnalyticsService::Parameter{name->get<std::string>(), value->get<std::string>()};
    // Integers are accepted too and become doubles, the only numeric type a parameter holds.
    if (value->is_number()) return AnalyticsService::Parameter{name->get<std::string>(), value->get<double>()};
    return std::nullopt;
}

}  // namespace

std::string FormatAnalyticsEventLine(const AnalyticsEvent& event, std::string_view session) {
    // The ordered variant keeps keys in insertion order, so the assignments below fix the order in
    // the file.
    ordered_json line;
    line["time"] = UtcText(event.time);
    line["session"] = session;
    line["name"] = event.name.View();
    if (!event.parameters.empty()) {
        // This reference points into `line`, so add no further key to `line` while it is in use.
        ordered_json& parameters = line["parameters"] = ordered_json::array();
        for (const AnalyticsService::Parameter& parameter : event.parameters) {
            ordered_json item;
            item["name"] = parameter.name;
            // The stored alternative decides the JSON type, string or number, and ParseParameter
            // picks the alternative back from that type.
            std::visit([&item](const auto& value) { item["value"] = value; }, parameter.value);
            parameters.push_back(std::move(item));
        }
    }
    // Event names are handed over unchanged, so they may hold bytes that are not UTF-8.
    return line.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<RecordedAnalyticsEvent> ParseAnalyticsEventLine(std::string_view line) {
    // With exceptions turned off, invalid JSON gives a discarded value, which is not an object and
    // so fails the next check.
    const ordered_json document = ordered_json::parse(line, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    RecordedAnalyticsEvent event;
    for (auto [key, out] : {std::pair{"time", &event.time}, std::pair{"session", &event.session}, std::pair{"name", &event.name}}) {
        auto found = document.find(key);
        if (found == document.end() || !found->is_string()) return std::nullopt;
        *out = found->get<std::string>();
    }
    // A missing "parameters" is valid, since the writer leaves it out when there are none.
    if (auto parameters = document.find("parameters"); parameters != document.end()) {
        if (!parameters->is_array()) return std::nullopt;
        for (const ordered_json& item : *parameters) {
            std::optional<AnalyticsService::Parameter> parameter = ParseParameter(item);
            if (!parameter) return std::nullopt;
            event.parameters.push_back(std::move(*parameter));
        }
    }
    return event;
}

}  // namespace tusk
