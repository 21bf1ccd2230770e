// EventRing: a bounded queue of events from the game thread to the worker where neither side ever waits.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "services/analytics/analytics_event_line.h"

namespace tusk {

// One thread pushes, one other thread takes; no lock is shared. The slots are made once, so a push
// allocates nothing unless the event has parameters or a long name.
class EventRing {
public:
    // Room for at least `capacity` events (rounded up to a power of two).
    explicit EventRing(std::size_t capacity);

    std::size_t Capacity() const { return mask + 1; }
    // Pushing side. False, and nothing kept, when the ring is full.
    bool TryPush(std::chrono::system_clock::time_point time, std::string_view name,
                 std::vector<AnalyticsService::Parameter>&& parameters);
    // Either side; exact only on the taking side, a lower bound on the pushing side.
    std::size_t Size() const;
    // Taking side: hands every event present, oldest first, to `take`, then frees their slots.
    template <class Take>
    std::size_t TakeAll(Take&& take) {
        const std::uint64_t end = head.load(std::memory_order_acquire);
        const std::uint64_t begin = tail.load(std::memory_order_relaxed);
        for (std::uint64_t at = begin; at != end; ++at) {
            AnalyticsEvent& event = slots[at & mask];
            take(event);
            event.parameters.clear();
        }
        tail.store(end, std::memory_order_release);
        return static_cast<std::size_t>(end - begin);
    }

private:
    std::unique_ptr<AnalyticsEvent[]> slots;
    std::size_t mask;
    // Apart, so that the two threads do not share a cache line for the counter each one writes.
    alignas(64) std::atomic<std::uint64_t> head{0};  // the next slot to fill; written by the pushing side
    alignas(64) std::atomic<std::uint64_t> tail{0};  // the oldest slot in use; written by the taking side
};

}  // namespace tusk
