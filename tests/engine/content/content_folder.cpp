// A throwaway content root: files written into a fresh folder.
#include "tests/engine/content/content_folder.h"

#include <fstream>
#include <stdexcept>

namespace tusk::test {

void ContentFolder::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("could not write " + file.string());
}

}  // namespace tusk::test
