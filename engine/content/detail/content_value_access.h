// Between ContentValue and the parsed JSON it views; for engine/content's own sources only.
#pragma once

#include <cassert>
#include <nlohmann/json.hpp>

#include "engine/content/content_value.h"
#include "engine/content/detail/content_pointers.h"

namespace tusk {

struct ContentValueAccess {
    static ContentValue Wrap(const nlohmann::json& json, const ContentPointers& pointers) {
        return ContentValue(&json, &pointers);
    }
    static const ContentPointers* Pointers(const ContentValue& value) { return value.pointers; }
    static const nlohmann::json& Json(const ContentValue& value) {
        assert(value.node && "an absent content value has no JSON");
        return *static_cast<const nlohmann::json*>(value.node);
    }
};

}  // namespace tusk
