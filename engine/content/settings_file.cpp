// SettingsFile: reading the settings object, and rewriting one section of it atomically.
#include "engine/content/settings_file.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <nlohmann/json.hpp>
#include <system_error>

namespace tusk {
namespace {

using nlohmann::json;

// The file's text, or nothing when it cannot be opened.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The whole file as JSON, or an empty object when it is missing or unreadable (other sections are lost then).
json ExistingObject(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadText(file);
    if (!text) return json::object();
    json document = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    return document.is_object() ? document : json::object();
}

}  // namespace

Result<ContentTree> SettingsFile::Read(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadText(file);
    if (!text) return Error{"is missing"};
    Result<ContentTree> parsed = ContentTree::Parse(*text);
    if (!parsed || !parsed.Value().Root().IsObject()) return Error{"is not a JSON object"};
    return parsed;
}

Result<void> SettingsFile::WriteSection(const std::filesystem::path& file, std::string_view name,
                                        const Section& values) {
    json document = ExistingObject(file);
    json& section = document[std::string(name)];
    if (!section.is_object()) section = json::object();
    for (const auto& [key, value] : values) std::visit([&](const auto& v) { section[key] = v; }, value);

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
