// Between ContentValue and the parsed JSON it views; for engine/content's own sources only.
#pragma once

#include <cassert>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/content_value.h"

namespace tusk {

struct ContentValueAccess {
    static ContentValue Wrap(const nlohmann::json& json, std::string pointer) {
        return ContentValue(&json, std::move(pointer));
    }
    static const nlohmann::json& Json(const ContentValue& value) {
        assert(value.node && "an absent content value has no JSON");
        return *static_cast<const nlohmann::json*>(value.node);
    }
};

}  // namespace tusk
