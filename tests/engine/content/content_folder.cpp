// A throwaway content root under the test temp dir, unique per test so parallel runs never share files.
#include "tests/engine/content/content_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace tusk::test {

ContentFolder::ContentFolder() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "tusk-content-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    path = pattern;
}

ContentFolder::~ContentFolder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

void ContentFolder::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("could not write " + file.string());
}

}  // namespace tusk::test
