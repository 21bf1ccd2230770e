// A parsed content file: its path under the content root (as messages name it) and its JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/detail/content_value_access.h"

namespace tusk {

struct ContentDocument {
    std::string file;  // relative to the content root, with "/" separators: "scenes/main_menu.json"
    nlohmann::json json;
    ContentPointers pointers{json};

    ContentValue Root() const { return ContentValueAccess::Wrap(json, pointers); }
};

}  // namespace tusk
