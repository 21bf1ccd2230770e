// ManualUtcClock: a calendar clock that shows whatever instant the test sets, backwards included.
#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "services/clock/utc_calendar.h"
#include "services/clock/utc_clock.h"

namespace tusk::test {

class ManualUtcClock final : public UtcClock {
public:
    double NowUtcSeconds() const override { return now; }
    void Set(double utcSeconds) { now = utcSeconds; }
    // "2026-12-25T23:59:59Z"; a malformed instant fails the test.
    void Set(std::string_view instant) {
        const std::optional<double> parsed = ParseUtcInstant(instant);
        ASSERT_TRUE(parsed) << instant;
        now = *parsed;
    }
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0;
};

}  // namespace tusk::test
