// format_content: puts every content file in the content layout in place, or with --check only lists
// the files that are not (and exits 1 if there are any).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/content/content_format.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc > 1 && std::string(argv[1]) == "--check";
    if (argc != (check ? 3 : 2)) {
        std::cerr << "usage: format_content [--check] CONTENT_DIR\n";
        return 2;
    }
    const std::filesystem::path root = argv[check ? 2 : 1];
    int failures = 0;
    for (const std::filesystem::path& relative : tusk::UnformattedContentFiles(root)) {
        if (check) {
            std::cout << relative.string() << "\n";
            ++failures;
            continue;
        }
        const tusk::Result<std::string> formatted = tusk::FormatContent(ReadFile(root / relative));
        if (!formatted) {
            std::cerr << relative.string() << ": " << formatted.ErrorMessage() << "\n";
            ++failures;
            continue;
        }
        std::ofstream(root / relative, std::ios::binary | std::ios::trunc) << formatted.Value();
        std::cout << "formatted " << relative.string() << "\n";
    }
    return failures ? 1 : 0;
}
