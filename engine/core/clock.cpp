// The monotonic clock.
#include "engine/core/clock.h"

#include <chrono>

namespace tusk {

double MonotonicClock::NowSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tusk
