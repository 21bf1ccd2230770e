// A fresh temp folder per test, so tests running in parallel never share files.
#include "tests/store/temp_dir.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <stdlib.h>

namespace tusk::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "tusk-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    path = pattern;
}

TempDir::~TempDir() {
    // Tests make files read-only; give write access back so the folder can be removed.
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    }
    std::filesystem::remove_all(path, error);
}

}  // namespace tusk::test
