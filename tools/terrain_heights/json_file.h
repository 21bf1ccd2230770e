// JSON files of the terrain tool: read whole, written back in the content layout, and objects' places in them.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace tusk {

// Ordered, so that a rewritten file keeps its keys where their author put them.
using OrderedJson = nlohmann::ordered_json;

Result<OrderedJson> ReadJsonFile(const std::filesystem::path& path);
// `document` laid out as every content file is (FormatContent), replacing the file.
Result<void> WriteJsonFile(const std::filesystem::path& path, const OrderedJson& document);

// The "position" of a scene object, the origin when it has none.
Vec3 ObjectPosition(const OrderedJson& object);

}  // namespace tusk
