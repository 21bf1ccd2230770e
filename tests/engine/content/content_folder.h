// A throwaway content root: tests write small JSON files into it; it is removed afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace tusk::test {

class ContentFolder {
public:
    const std::filesystem::path& Path() const { return folder.Path(); }
    // Writes `text` to <root>/<relative>, making folders as needed.
    void Write(const std::string& relative, const std::string& text) const;

private:
    TempDir folder{"tusk-content"};
};

}  // namespace tusk::test
