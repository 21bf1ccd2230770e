// One stored value as the store keeps it: a 32-bit int or a string.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <variant>

namespace tusk::store {

using StoreValue = std::variant<int, std::string>;

// The game only ever writes 32-bit ints; a wider integer in a file is not one of ours.
inline bool FitsStoredInt(int64_t number) {
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

}  // namespace tusk::store
