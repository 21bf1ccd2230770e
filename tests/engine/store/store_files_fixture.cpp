// File helpers for the store tests.
#include "tests/engine/store/store_files_fixture.h"

#include <algorithm>
#include <iterator>
#include <regex>

namespace tusk::test {

namespace fs = std::filesystem;

// Plain helpers that treat files as whole strings of bytes, so tests can compare contents before
// and after the store has run. Text is searched line by line, and a line counts once however often
// it holds the needle.
int CountLines(const std::string& text, std::string_view needle) {
    int count = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        count += std::string_view(text).substr(start, end - start).find(needle) != std::string_view::npos;
        start = end + 1;
    }
    return count;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void OverwriteAt(const fs::path& file, std::streamoff at, const std::string& bytes) {
    // Opening for both reading and writing keeps the other bytes, where writing alone would empty
    // the file. The file must already exist.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(at);
    out << bytes;
}

std::string ReadFile(const fs::path& file) {
    // A test may put a folder where the database belongs, and that can't be read as a stream.
    if (!fs::is_regular_file(file)) {
        return "";
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> AsideFiles(const fs::path& dir) {
    static const std::regex name(R"(progress\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string file = entry.path().filename().string();
        // The whole name must match, so a log moved aside with a further ending isn't counted as a
        // second file.
        if (std::regex_match(file, name)) {
            found.push_back(file);
        }
    }
    return found;
}

}  // namespace tusk::test
