// UTC calendar arithmetic: day numbers, "yyyy-MM-dd" dates and ISO instants, without the C library's time zone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tusk {

constexpr double kSecondsPerDay = 86400;

// Whole days since 1970-01-01 (day 0); negative before it.
long long UtcDayNumber(double utcSeconds);
// The day's date as "yyyy-MM-dd" (e.g. "2026-12-25").
std::string UtcDateText(long long dayNumber);
// The day number of a "yyyy-MM-dd" date; nullopt for anything else, including impossible dates
// such as "2026-02-30".
std::optional<long long> ParseUtcDate(std::string_view text);
// Seconds since the epoch of "yyyy-MM-ddTHH:MM:SSZ"; nullopt for anything else.
std::optional<double> ParseUtcInstant(std::string_view text);

}  // namespace tusk
