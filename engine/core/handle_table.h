// Generational slots: every object and component owns one, and weak references check it.
#pragma once

#include <cstdint>
#include <vector>

namespace tusk {

// A slot index plus the serial of its occupant. Serials are unique for the whole process,
// so a handle from a destroyed object (or from an earlier engine) never matches a new one.
struct Handle {
    uint32_t index = 0;
    uint64_t serial = 0;  // 0 means "no handle"
    bool operator==(const Handle&) const = default;
};

class Referenceable;

class HandleTable {
public:
    Handle Allocate(Referenceable* target);
    void Release(Handle handle);
    // The target while `handle` is still its occupant, else nullptr.
    Referenceable* Resolve(Handle handle) const {
        if (handle.serial == 0 || handle.index >= slots.size()) return nullptr;
        const Slot& slot = slots[handle.index];
        return slot.serial == handle.serial ? slot.target : nullptr;
    }

private:
    struct Slot {
        Referenceable* target = nullptr;
        uint64_t serial = 0;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
};

// One table for the process: the engine's single context.
HandleTable& Handles();

// Base of everything a Ref<T> can point at: it owns a slot for its whole life.
class Referenceable {
public:
    Referenceable() : handle(Handles().Allocate(this)) {}
    Referenceable(const Referenceable&) = delete;
    Referenceable& operator=(const Referenceable&) = delete;
    ~Referenceable() { Handles().Release(handle); }

    Handle GetHandle() const { return handle; }

private:
    Handle handle;
};

}  // namespace tusk
