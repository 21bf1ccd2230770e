// LocalAdNetworkConfig: the settings parser shared by --ads and the settings file's "ads" section.
#include "services/ads/local_ad_network_config.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>

namespace tusk {
namespace {

// Turns text such as "fill=0.5,latency=2,offline" into fields of a LocalAdNetworkConfig.
// ApplyAdSettings cuts the list at commas and hands each name and value to ApplyAdSetting, which
// checks a value completely before storing it. A number must use up its whole text, so "0.5s" is
// refused. The first failure ends the list, and settings applied before it stay in the config.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || rest != end) return std::nullopt;
    return value;
}

Error Bad(std::string_view name, std::string_view value, std::string_view expected) {
    return Error{fmt::format("ad setting \"{}\" expects {}, got \"{}\"", name, expected, value)};
}

// A number in [low, high] into `out`.
Result<void> SetNumber(double& out, std::string_view name, std::string_view value, double low, double high) {
    const std::optional<double> number = ParseNumber(value);
    // Both bounds are included, and `out` keeps its old value on failure.
    if (!number || *number < low || *number > high)
        return Bad(name, value, fmt::format("a number from {} to {}", low, high));
    out = *number;
    return {};
}

}  // namespace

std::string_view AdSettingsHelp() {
    return "fill=0..1, latency=SECONDS or MIN-MAX (0..30), offline[=true|false], timeout=0.1..60, "
           "close=0..10 (interstitial close delay), countdown=1..60 (rewarded), seed=N";
}

Result<void> ApplyAdSetting(LocalAdNetworkConfig& config, std::string_view name, std::string_view value) {
    if (name == "fill") return SetNumber(config.fill, name, value, 0, 1);
    if (name == "timeout") return SetNumber(config.timeoutSeconds, name, value, 0.1, 60);
    // Capped so no full-screen ad is ever left without a way out for long.
    if (name == "close") return SetNumber(config.closeDelaySeconds, name, value, 0, 10);
    if (name == "countdown") return SetNumber(config.countdownSeconds, name, value, 1, 60);
    if (name == "latency") {
        // The search starts at index 1 so that a leading minus stays with its number: "-1" has no
        // dash, parses as -1 and is refused below. "0.3-1.5" splits at index 3 into 0.3 and 1.5,
        // while "2" sets both ends to 2.
        const size_t dash = value.find('-', 1);
        const std::optional<double> low = ParseNumber(value.substr(0, dash));
        const std::optional<double> high = dash == std::string_view::npos ? low : ParseNumber(value.substr(dash + 1));
        if (!low || !high || *low < 0 || *high > 30 || *low > *high)
            return Bad(name, value, "seconds from 0 to 30, or a range MIN-MAX like 0.3-1.5");
        config.latencyMinSeconds = *low;
        config.latencyMaxSeconds = *high;
        return {};
    }
    if (name == "offline") {
        if (value != "true" && value != "false") return Bad(name, value, "true or false");
        config.offline = value == "true";
        return {};
    }
    if (name == "seed") {
        uint32_t seed = 0;
        const char* end = value.data() + value.size();
        auto [rest, error] = std::from_chars(value.data(), end, seed);
        // Parsing into an unsigned 32-bit value refuses a minus sign and anything above
        // 4294967295.
        if (value.empty() || error != std::errc() || rest != end) return Bad(name, value, "a whole number");
        config.seed = seed;
        return {};
    }
    return Error{fmt::format("unknown ad setting \"{}\"; the settings are: {}", name, AdSettingsHelp())};
}

Result<void> ApplyAdSettings(LocalAdNetworkConfig& config, std::string_view text) {
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // After a trailing comma the rest is empty, so "fill=0.5," ends the loop without an error,
        // while a leading or doubled comma yields an empty item and fails.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (item.empty()) return Error{"an empty ad setting (two commas in a row?)"};
        const size_t equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        // A bare name works only where "true" is accepted: "offline" passes, "fill" fails as not a
        // number.
        const std::string_view value = equals == std::string_view::npos ? "true" : item.substr(equals + 1);
        if (Result<void> applied = ApplyAdSetting(config, name, value); !applied) return applied;
    }
    return {};
}

}  // namespace tusk
