// The wording of content error messages, shared by the loader and the field codecs.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tusk {

class ComponentRegistry;

// "scenes/a.json at /objects/3/layer: <message>"; without a pointer the message is about the whole file.
std::string FormatContentError(std::string_view file, std::string_view pointer, std::string_view message);

// `text` in double quotes with JSON escapes, cut after 40 bytes: "Conter", "bad\u0007name", "a long na...
std::string QuoteForMessage(std::string_view text);

// "a, b, c"
std::string JoinNames(std::initializer_list<std::string_view> names);
std::string JoinNames(const std::vector<std::string>& names);

// " (did you mean \"Counter\"?)" when one of `known` is a likely misspelling of `wanted`, else "".
std::string SpellingHint(std::string_view wanted, const std::vector<std::string>& known);

std::string UnknownTypeMessage(const ComponentRegistry& registry, std::string_view name);
std::string UnknownTemplateMessage(std::string_view name);
std::string DanglingMessage(std::string_view id, std::string_view expected);

}  // namespace tusk
