// Content format: the one layout every content file is kept in, so hand edits and diffs stay readable.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace tusk {

// The layout: two spaces a level, one key of an object a line, keys in the order written; an array of
// numbers, strings, booleans or nulls that fits in kContentLineWidth columns on one line ([0, 1.8, 0]),
// a longer one wrapped into as many items a line as fit, any other array one item a line.
inline constexpr size_t kContentLineWidth = 100;

// `text` (one JSON document) in the content layout, ending in a newline. Every value is kept exactly:
// the result is parsed again and compared with the input before it is returned. Malformed JSON, or a
// result that would not read back the same, is an error.
Result<std::string> FormatContent(const std::string& text);

// Every *.json file below `root` whose text is not already in the content layout (a malformed file
// counts as unformatted), relative to `root`, in path order.
std::vector<std::filesystem::path> UnformattedContentFiles(const std::filesystem::path& root);

}  // namespace tusk
