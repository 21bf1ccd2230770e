// A fresh, uniquely named folder under the test temp dir, removed with its contents afterwards.
#pragma once

#include <filesystem>

namespace tusk::test {

class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace tusk::test
