// SettingsFile: reading the settings object, and rewriting one section of it atomically.
#include "engine/content/settings_file.h"

#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/content/detail/limited_json.h"

namespace tusk {
namespace {

using nlohmann::json;

// The whole file as JSON, or an empty object when it is missing or unreadable (other sections are lost then).
json ExistingObject(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadLimitedText(file);
    if (!text) return json::object();
    auto parsed = ParseLimitedJson(*text, /*allowComments=*/false);
    json* document = std::get_if<json>(&parsed);
    return document && document->is_object() ? std::move(*document) : json::object();
}

}  // namespace

Result<ContentTree> SettingsFile::Read(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadLimitedText(file);
    if (!text) return Error{"is missing"};
    Result<ContentTree> parsed = ContentTree::Parse(*text);
    if (!parsed) return Error{"is not a JSON object (" + parsed.ErrorMessage() + ")"};
    if (!parsed.Value().Root().IsObject()) return Error{"is not a JSON object"};
    return parsed;
}

Result<void> SettingsFile::WriteSection(const std::filesystem::path& file, std::string_view name,
                                        const Section& values) {
    json document = ExistingObject(file);
    json& section = document[std::string(name)];
    if (!section.is_object()) section = json::object();
    // Not a structured binding: clang 14 cannot capture one in the lambda.
    for (const auto& entry : values) std::visit([&](const auto& v) { section[entry.first] = v; }, entry.second);

    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << document.dump(2) << '\n';
        if (!out) return Error{"cannot write " + partial.string()};
    }
    std::filesystem::rename(partial, file, error);
    if (error) return Error{"cannot replace " + file.string() + ": " + error.message()};
    return {};
}

}  // namespace tusk
