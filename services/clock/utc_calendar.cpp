// UTC calendar arithmetic through std::chrono's proleptic Gregorian calendar.
#include "services/clock/utc_calendar.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace tusk {
namespace {

namespace chrono = std::chrono;

// Reads exactly `digits` decimal digits at `at`, advancing it.
std::optional<int> ReadNumber(std::string_view text, size_t& at, size_t digits) {
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return std::nullopt;  // no signs, no spaces
        value = value * 10 + (c - '0');
    }
    // Moved only once all the digits are read; a failure leaves `at` where it was.
    at += digits;
    return value;
}

bool ReadChar(std::string_view text, size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

std::optional<long long> ReadDate(std::string_view text, size_t& at) {
    const std::optional<int> year = ReadNumber(text, at, 4);
    if (!year || !ReadChar(text, at, '-')) return std::nullopt;
    const std::optional<int> month = ReadNumber(text, at, 2);
    if (!month || !ReadChar(text, at, '-')) return std::nullopt;
    const std::optional<int> day = ReadNumber(text, at, 2);
    if (!day) return std::nullopt;
    const chrono::year_month_day date{chrono::year{*year}, chrono::month{static_cast<unsigned>(*month)},
                                      chrono::day{static_cast<unsigned>(*day)}};
    // The chrono date holds whatever it is given, and the conversion below would turn 2026-04-31
    // into May 1, so impossible dates have to be refused first.
    if (!date.ok()) return std::nullopt;
    return chrono::sys_days{date}.time_since_epoch().count();
}

}  // namespace

// Rounding down, not toward zero, keeps times before 1970 in their own day: -1 second gives day
// -1, where a plain cast would give day 0.
long long UtcDayNumber(double utcSeconds) { return static_cast<long long>(std::floor(utcSeconds / kSecondsPerDay)); }

std::string UtcDateText(long long dayNumber) {
    const chrono::year_month_day date{chrono::sys_days{chrono::days{dayNumber}}};
    // Ten characters and the terminator for a four-digit year; the rest leaves room for a sign and
    // a fifth digit.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<long long> ParseUtcDate(std::string_view text) {
    size_t at = 0;
    const std::optional<long long> day = ReadDate(text, at);
    // The whole text must be used up, so a date with anything after it, such as "2026-12-25T", is
    // refused.
    if (!day || at != text.size()) return std::nullopt;
    return day;
}

std::optional<double> ParseUtcInstant(std::string_view text) {
    size_t at = 0;
    const std::optional<long long> day = ReadDate(text, at);
    if (!day || !ReadChar(text, at, 'T')) return std::nullopt;
    const std::optional<int> hours = ReadNumber(text, at, 2);
    if (!hours || !ReadChar(text, at, ':')) return std::nullopt;
    const std::optional<int> minutes = ReadNumber(text, at, 2);
    if (!minutes || !ReadChar(text, at, ':')) return std::nullopt;
    const std::optional<int> seconds = ReadNumber(text, at, 2);
    if (!seconds || !ReadChar(text, at, 'Z') || at != text.size()) return std::nullopt;
    // ReadNumber lets two digits run up to 99, so the ranges are checked here. A leap second
    // written as 60 is refused as well.
    if (*hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;
    // "1970-01-02T01:01:01Z" is day 1 and gives 86400 + 3600 + 60 + 1 = 90061.
    return static_cast<double>(*day) * kSecondsPerDay + *hours * 3600.0 + *minutes * 60.0 + *seconds;
}

}  // namespace tusk
