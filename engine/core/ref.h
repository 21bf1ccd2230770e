// Ref<T>: a weak reference to an object or component that reads as empty once its target is gone.
#pragma once

#include <cassert>

#include "engine/core/handle_table.h"

namespace tusk {

// Every reference that is not ownership is a Ref: scene fields, static instances, saved targets.
// Never keep a raw pointer across frames; keep a Ref and Get() it when needed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : handle(target ? static_cast<const Referenceable*>(target)->GetHandle() : Handle{}) {}

    T* Get() const {
        Referenceable* target = Handles().Resolve(handle);
        return target ? static_cast<T*>(target) : nullptr;
    }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferencing an empty Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return handle == other.handle; }
    void Reset() { handle = {}; }

private:
    Handle handle;
};

}  // namespace tusk
