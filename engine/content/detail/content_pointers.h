// ContentPointers: the JSON pointer of any value of one parsed file, worked out only when asked.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tusk {

// Loading reads far more values than it ever names, so values carry no pointer text of their own:
// the first request indexes the whole file once (each value to its parent), later ones walk up.
class ContentPointers {
public:
    explicit ContentPointers(const nlohmann::json& root) : root(root) {}
    ContentPointers(const ContentPointers&) = delete;
    ContentPointers& operator=(const ContentPointers&) = delete;

    // "" for the root, "/objects/3/name" for a value inside the file.
    std::string PointerOf(const nlohmann::json& value) const;

private:
    struct Link {
        const nlohmann::json* parent;
        std::string_view key;  // an object member's key (lives as long as the file)
        size_t index;          // an array element's index, when the key is empty and the parent an array
    };

    void IndexOnce() const;

    const nlohmann::json& root;
    mutable std::unordered_map<const nlohmann::json*, Link> links;
};

}  // namespace tusk
