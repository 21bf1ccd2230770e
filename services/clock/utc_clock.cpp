// The system's calendar clock and the loop-driven one.
#include "services/clock/utc_clock.h"

#include <chrono>

#include "engine/core/clock.h"

namespace tusk {

double SystemUtcClock::NowUtcSeconds() const {
    // The system clock counts from the Unix epoch (guaranteed since C++20).
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

AnchoredUtcClock::AnchoredUtcClock(double startUtcSeconds, const Clock& loop)
    : startUtcSeconds(startUtcSeconds), loopStartSeconds(loop.NowSeconds()), loop(loop) {}

double AnchoredUtcClock::NowUtcSeconds() const { return startUtcSeconds + (loop.NowSeconds() - loopStartSeconds); }

}  // namespace tusk
