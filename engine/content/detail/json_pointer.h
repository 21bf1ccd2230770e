// JSON pointers (RFC 6901) that name the place of a value inside a content file, for error messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tusk {

// "/objects/3" + "components" -> "/objects/3/components"; "~" and "/" inside a key are escaped.
inline std::string PointerChild(const std::string& pointer, std::string_view key) {
    std::string child;
    child.reserve(pointer.size() + key.size() + 1);
    child += pointer;
    child += '/';
    for (char c : key) {
        if (c == '~') {
            child += "~0";
        } else if (c == '/') {
            child += "~1";
        } else {
            child += c;
        }
    }
    return child;
}

inline std::string PointerChild(const std::string& pointer, size_t index) {
    return pointer + '/' + std::to_string(index);
}

}  // namespace tusk
