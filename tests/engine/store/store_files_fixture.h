// File helpers shared by the store tests: reading, writing and spoiling store files, and
// finding what the store moved aside.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace tusk::test {

int CountLines(const std::string& text, std::string_view needle);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
void OverwriteAt(const std::filesystem::path& file, std::streamoff at, const std::string& bytes);
// The file's bytes, or "" when there is no regular file.
std::string ReadFile(const std::filesystem::path& file);
// Names of the files in `dir` that were moved aside as corrupt, main files only.
std::vector<std::string> AsideFiles(const std::filesystem::path& dir);

}  // namespace tusk::test
