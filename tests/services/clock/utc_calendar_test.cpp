// UTC calendar arithmetic, and the calendar clock that runs with the game loop.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "services/clock/utc_calendar.h"
#include "services/clock/utc_clock.h"

namespace tusk {
namespace {

TEST(UtcCalendar, DayNumbersAndDates_AgreeBothWays) {
    struct Case {
        double utcSeconds;
        const char* date;
    };
    const Case cases[] = {
        {0, "1970-01-01"},
        {86399.9, "1970-01-01"},
        {-0.5, "1969-12-31"},                // before the epoch a day still starts at midnight
        {1798243199, "2026-12-25"},          // 23:59:59 of Christmas 2026
        {1798243200, "2026-12-26"},          // its midnight
        {1709164800, "2024-02-29"},          // a leap day
        {951782400, "2000-02-29"},           // a leap century
    };
    for (const Case& c : cases) {
        const long long day = UtcDayNumber(c.utcSeconds);
        EXPECT_EQ(UtcDateText(day), c.date) << c.utcSeconds;
        EXPECT_EQ(ParseUtcDate(c.date), day) << c.date;
    }
}

TEST(UtcCalendar, ParseDate_RefusesWhatIsNotADate) {
    for (const char* text : {"", "2026-12-5", "2026-13-01", "2026-02-29", "2026-12-25 ", "+026-12-25", "2026/12/25",
                             "20261225", "2026-12-25T00:00:00Z"})
        EXPECT_EQ(ParseUtcDate(text), std::nullopt) << '"' << text << '"';
}

TEST(UtcCalendar, ParseInstant_ReadsSecondsOfTheDayAndRefusesOtherForms) {
    EXPECT_EQ(ParseUtcInstant("2026-12-25T23:59:59Z"), 1798243199.0);
    EXPECT_EQ(ParseUtcInstant("1970-01-01T00:00:00Z"), 0.0);
    for (const char* text : {"2026-12-25T23:59:59", "2026-12-25T24:00:00Z", "2026-12-25T12:60:00Z", "2026-12-25",
                             "2026-12-25T1:00:00Z"})
        EXPECT_EQ(ParseUtcInstant(text), std::nullopt) << '"' << text << '"';
}

TEST(AnchoredUtcClock, StartsAtItsInstant_ThenRunsWithTheLoop) {
    ManualClock loop;
    loop.Set(100);  // the loop's clock need not start at zero
    const AnchoredUtcClock clock(1798243190, loop);
    EXPECT_EQ(clock.NowUtcSeconds(), 1798243190);
    loop.Advance(10.5);
    EXPECT_EQ(clock.NowUtcSeconds(), 1798243200.5);
    EXPECT_EQ(UtcDateText(UtcDayNumber(clock.NowUtcSeconds())), "2026-12-26");
}

}  // namespace
}  // namespace tusk
