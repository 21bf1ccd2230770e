// EventRing: the pushing side and the size.
#include "services/analytics/event_ring.h"

#include <bit>

namespace tusk {

// Events are placed by counters that only grow and are masked to a slot, which needs a
// power-of-two size: capacity 1000 gives 1024 slots and mask 1023, so count 1025 uses slot 1. A
// push fills its slot before `head` makes it visible to the taking side.
EventRing::EventRing(std::size_t capacity)
    : slots(std::make_unique<AnalyticsEvent[]>(std::bit_ceil(std::max<std::size_t>(capacity, 2)))),
      mask(std::bit_ceil(std::max<std::size_t>(capacity, 2)) - 1) {}

bool EventRing::TryPush(std::chrono::system_clock::time_point time, std::string_view name,
                        std::vector<AnalyticsService::Parameter>&& parameters) {
    const std::uint64_t at = head.load(std::memory_order_relaxed);
    if (at - tail.load(std::memory_order_acquire) > mask) return false;
    AnalyticsEvent& event = slots[at & mask];
    event.time = time;
    event.name = EventName(name);
    event.parameters = std::move(parameters);
    head.store(at + 1, std::memory_order_release);
    return true;
}

std::size_t EventRing::Size() const {
    // `tail` is read first: the `head` read after it cannot be behind it, so the unsigned
    // subtraction does not wrap.
    const std::uint64_t taken = tail.load(std::memory_order_acquire);
    return static_cast<std::size_t>(head.load(std::memory_order_acquire) - taken);
}

}  // namespace tusk
