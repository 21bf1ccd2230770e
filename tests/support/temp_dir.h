// TempDir: a fresh, uniquely named folder under TMPDIR (or /tmp), removed with its contents afterwards.
#pragma once

#include <filesystem>
#include <string_view>

namespace tusk::test {

// Tests and benchmarks running side by side never share files: each takes its own folder.
class TempDir {
public:
    // The folder's name starts with `prefix`, which says whose it is when one is left behind.
    explicit TempDir(std::string_view prefix = "tusk");
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace tusk::test
