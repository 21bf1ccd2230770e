// Parsing content JSON under the content limits, with the place of the first problem for its message.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tusk {

struct ContentParseProblem {
    // "line 3, column 14" for malformed text, or the JSON pointer of the value past a limit ("" for the root).
    std::string place;
    std::string message;  // what is wrong and what was expected
};

// The file's bytes, at most one past ContentLimits::kMaxFileBytes (the parse then refuses the size), so a
// huge file or a device is never read whole; nothing when it cannot be opened or read.
std::optional<std::string> ReadLimitedText(const std::filesystem::path& file);

// Checks the text against ContentLimits in one iterative pass, then parses it. Nothing here recurses
// on the depth of the text.
std::variant<nlohmann::json, ContentParseProblem> ParseLimitedJson(std::string_view text, bool allowComments);

// "<file> at line 3, column 14: malformed JSON: ...", "<file> at /objects/2: nested deeper than ...";
// without a file name, "at line 3, column 14: ...".
std::string FormatParseProblem(std::string_view file, const ContentParseProblem& problem);

}  // namespace tusk
