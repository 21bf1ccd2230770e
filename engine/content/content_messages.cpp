// Content error messages: file and place, name lists and spelling hints.
#include "engine/content/detail/content_messages.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/content/component_registry.h"

namespace tusk {
namespace {

// Longer texts are cut in messages, so one bad value does not flood the log.
constexpr size_t kLongestQuotedText = 40;

size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const size_t substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
            diagonal = above;
        }
    }
    return row[b.size()];
}

template <class Names>
std::string Join(const Names& names) {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

}  // namespace

std::string FormatContentError(std::string_view file, std::string_view pointer, std::string_view message) {
    std::string text(file);
    if (!pointer.empty()) {
        text += " at ";
        text += pointer;
    }
    text += ": ";
    text += message;
    return text;
}

std::string QuoteForMessage(std::string_view text) {
    // Escaped as JSON, so control characters in a name cannot garble the terminal or split a log line;
    // a cut inside a UTF-8 sequence is shown as a replacement character rather than failing.
    const bool cut = text.size() > kLongestQuotedText;
    const nlohmann::json quoted = std::string(text.substr(0, kLongestQuotedText));
    return quoted.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + (cut ? "..." : "");
}

std::string JoinNames(std::initializer_list<std::string_view> names) { return Join(names); }

std::string JoinNames(const std::vector<std::string>& names) { return Join(names); }

std::string SpellingHint(std::string_view wanted, const std::vector<std::string>& known) {
    // About one slip in three letters still reads as the same name.
    const size_t tolerance = std::max<size_t>(2, wanted.size() / 3);
    const std::string* best = nullptr;
    size_t bestDistance = tolerance + 1;
    for (const std::string& name : known) {
        // The distance is at least the difference in length; skipping those keeps a huge name cheap.
        const size_t longer = std::max(wanted.size(), name.size()), shorter = std::min(wanted.size(), name.size());
        if (longer - shorter > tolerance) continue;
        const size_t distance = EditDistance(wanted, name);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &name;
        }
    }
    return best ? " (did you mean \"" + *best + "\"?)" : "";
}

std::string UnknownTypeMessage(const ComponentRegistry& registry, std::string_view name) {
    return "unknown component type " + QuoteForMessage(name) + SpellingHint(name, registry.TypeNames()) +
           " (expected a registered component type name)";
}

std::string UnknownTemplateMessage(std::string_view name) {
    return "unknown template " + QuoteForMessage(name) + " (expected the name of a template in templates/)";
}

std::string DanglingMessage(std::string_view id, std::string_view expected) {
    return "dangling reference: no object of this file has the id " + QuoteForMessage(id) + " (expected " +
           std::string(expected) + ")";
}

}  // namespace tusk
