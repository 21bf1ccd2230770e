// SettingsFile: a small JSON settings file of named sections, read whole and rewritten one section at a time.
//
//   Result<ContentTree> read = SettingsFile::Read(path);      // error: "is missing", "is not a JSON object"
//   ContentValue look = read.Value().Root().Find("look");
//   SettingsFile::WriteSection(path, "look", {{"invertLook", true}, {"mouseSensitivity", 0.12f}});
//
// Writing keeps the file's other sections, so parts of the game that own different sections share one file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/content/content_tree.h"
#include "engine/core/result.h"

namespace tusk {

class SettingsFile {
public:
    using Value = std::variant<bool, double, std::string>;
    using Section = std::vector<std::pair<std::string, Value>>;

    // The file's top-level object. The error says what is wrong with the file, as words that follow its
    // name in a message: "is missing" or "is not a JSON object".
    static Result<ContentTree> Read(const std::filesystem::path& file);

    // Sets `values` in section `name`, keeping the section's other keys (a developer's endpoint beside the
    // player's switch), and writes the file beside itself, then renames it over the old one, so a crash
    // never leaves half a file. A missing or unreadable file starts out empty; its folder is made when
    // missing.
    static Result<void> WriteSection(const std::filesystem::path& file, std::string_view name, const Section& values);
};

}  // namespace tusk
