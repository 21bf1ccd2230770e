// NavHash: a 64-bit FNV-1a hash of raw bytes, the key under which a baked mesh is cached.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace tusk {

class NavHash {
public:
    void AddBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 0x100000001b3ull;
    }
    template <class T>
    void Add(const T& plain) {
        static_assert(std::is_trivially_copyable_v<T>);
        AddBytes(&plain, sizeof plain);
    }
    template <class T>
    void AddRange(const std::vector<T>& values) {
        Add(values.size());
        AddBytes(values.data(), values.size() * sizeof(T));
    }
    uint64_t Value() const { return value; }

private:
    uint64_t value = 0xcbf29ce484222325ull;
};

}  // namespace tusk
