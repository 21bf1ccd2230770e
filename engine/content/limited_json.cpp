// Limited JSON: a pass over the text as parser events that keeps the path to the current value, so a
// limit breached deep inside a file is named by its JSON pointer; then the ordinary parse.
#include "engine/content/detail/limited_json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <vector>

#include <fmt/format.h>

#include "engine/content/content_limits.h"
#include "engine/content/detail/content_messages.h"
#include "engine/content/detail/json_pointer.h"

namespace tusk {
namespace {

using nlohmann::json;

// "line 3, column 14", counted up to the parser's byte offset (one past the offending character).
std::string LineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

// The parser's own text starts with its exception id and place; keep what follows.
std::string ParserReason(const std::string& what) {
    if (const size_t place = what.find("column "); place != std::string::npos) {
        if (const size_t colon = what.find(": ", place); colon != std::string::npos) return what.substr(colon + 2);
    }
    return what;
}

// Receives the parser's events (nlohmann's SAX interface). Keeps one entry per open object or array;
// returning false stops the parser at once, which is how a breached limit ends the pass early.
class LimitCheck {
public:
    explicit LimitCheck(std::string_view text) : text(text) {}

    bool null() { return AddValue(); }
    bool boolean(bool) { return AddValue(); }
    bool number_integer(json::number_integer_t value) { return AddNumber(static_cast<double>(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return AddNumber(static_cast<double>(value)); }
    bool number_float(json::number_float_t value, const std::string&) { return AddNumber(value); }
    bool string(std::string& value) { return AddValue() && CheckString(value, "string", Pointer(open.size())); }
    bool binary(json::binary_t&) { return AddValue(); }

    bool start_object(size_t) { return Open(false); }
    bool key(std::string& name) {
        Level& level = open.back();
        level.key = name;
        if (++level.count > ContentLimits::kMaxObjectMembers)
            return Fail(Pointer(open.size() - 1), fmt::format("an object of more than {} members (expected at most {})",
                                                              ContentLimits::kMaxObjectMembers,
                                                              ContentLimits::kMaxObjectMembers));
        return CheckString(name, "key", Pointer(open.size() - 1));
    }
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(true); }
    bool end_array() { return Close(); }

    bool parse_error(size_t, const std::string& lastToken, const nlohmann::detail::exception& error) {
        // A number past what a double holds (1e400) is well-formed text: name its place like any range.
        if (dynamic_cast<const json::out_of_range*>(&error)) return AddValue() && FailRange(lastToken);
        size_t byte = text.size();
        if (const auto* parse = dynamic_cast<const json::parse_error*>(&error)) byte = parse->byte;
        return Fail(LineAndColumn(text, byte), "malformed JSON: " + ParserReason(error.what()));
    }

    const std::optional<ContentParseProblem>& Problem() const { return problem; }

private:
    struct Level {
        bool array;
        size_t count = 0;  // elements so far, or members so far
        std::string key;   // the member being read
    };

    // The pointer of the value being read inside the first `depth` open levels.
    std::string Pointer(size_t depth) const {
        std::string pointer;
        for (size_t i = 0; i < depth; ++i) {
            const Level& level = open[i];
            pointer = level.array ? PointerChild(pointer, level.count - 1) : PointerChild(pointer, level.key);
        }
        return pointer;
    }

    bool Fail(std::string place, std::string message) {
        problem = ContentParseProblem{std::move(place), std::move(message)};
        return false;
    }

    // A value arrives in the innermost open level; an array counts it as its next element.
    bool AddValue() {
        if (open.empty() || !open.back().array) return true;
        if (++open.back().count > ContentLimits::kMaxArrayElements)
            return Fail(Pointer(open.size() - 1), fmt::format("an array of more than {} elements (expected at most {})",
                                                              ContentLimits::kMaxArrayElements,
                                                              ContentLimits::kMaxArrayElements));
        return true;
    }

    bool AddNumber(double value) {
        if (!AddValue()) return false;
        if (std::abs(value) <= ContentLimits::kMaxNumberMagnitude) return true;
        return FailRange(fmt::format("{:g}", value));
    }

    bool FailRange(const std::string& written) {
        return Fail(Pointer(open.size()), fmt::format("{} is out of range (expected a number from -{:g} to {:g})",
                                                      written, ContentLimits::kMaxNumberMagnitude,
                                                      ContentLimits::kMaxNumberMagnitude));
    }

    bool CheckString(const std::string& value, const char* what, std::string pointer) {
        if (value.size() <= ContentLimits::kMaxStringBytes) return true;
        return Fail(std::move(pointer), fmt::format("a {} of {} bytes (expected at most {})", what, value.size(),
                                                      ContentLimits::kMaxStringBytes));
    }

    bool Open(bool array) {
        if (!AddValue()) return false;
        if (open.size() >= ContentLimits::kMaxDepth)
            return Fail(Pointer(open.size()), fmt::format("nested deeper than {} levels (expected at most {})",
                                                          ContentLimits::kMaxDepth, ContentLimits::kMaxDepth));
        open.push_back(Level{array});
        return true;
    }

    bool Close() {
        open.pop_back();
        return true;
    }

    std::string_view text;
    std::vector<Level> open;
    std::optional<ContentParseProblem> problem;
};

}  // namespace

std::optional<std::string> ReadLimitedText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // In pieces, so a small file costs a small buffer and a device that never ends stops at the limit.
    std::string text;
    std::array<char, 64 * 1024> piece;
    while (in && text.size() <= ContentLimits::kMaxFileBytes) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        text.append(piece.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return text;
}

std::variant<json, ContentParseProblem> ParseLimitedJson(std::string_view text, bool allowComments) {
    if (text.size() > ContentLimits::kMaxFileBytes)
        return ContentParseProblem{"", fmt::format("a file of {} bytes (expected at most {})", text.size(),
                                                   ContentLimits::kMaxFileBytes)};
    LimitCheck check(text);
    const bool passed = json::sax_parse(text, &check, json::input_format_t::json, /*strict=*/true, allowComments);
    if (check.Problem()) return *check.Problem();
    if (!passed) return ContentParseProblem{"", "malformed JSON"};
    // The text is known to be well formed and within limits; this parse only builds the tree.
    return json::parse(text, nullptr, /*allow_exceptions=*/true, allowComments);
}

std::string FormatParseProblem(std::string_view file, const ContentParseProblem& problem) {
    if (!file.empty()) return FormatContentError(file, problem.place, problem.message);
    return problem.place.empty() ? problem.message : "at " + problem.place + ": " + problem.message;
}

}  // namespace tusk
