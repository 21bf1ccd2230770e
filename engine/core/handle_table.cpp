// Generational slots.
#include "engine/core/handle_table.h"

#include <atomic>
#include <cassert>

namespace tusk {
namespace {
// Starts at 1, since Resolve treats serial 0 as no handle.
std::atomic<uint64_t> nextSerial{1};
}

Handle HandleTable::Allocate(Referenceable* target) {
    uint32_t index;
    if (freeSlots.empty()) {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    const uint64_t serial = nextSerial.fetch_add(1, std::memory_order_relaxed);
    // The new serial retires old handles: if slot 3 held serial 7 and is reused with serial 8, {3,
    // 7} stops resolving.
    slots[index] = {target, serial};
    return {index, serial};
}

void HandleTable::Release(Handle handle) {
    assert(Resolve(handle) != nullptr && "releasing a handle twice");
    // Zeroing the serial makes remaining handles resolve to nullptr even before the slot is
    // reused.
    slots[handle.index] = {};
    freeSlots.push_back(handle.index);
}

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

}  // namespace tusk
