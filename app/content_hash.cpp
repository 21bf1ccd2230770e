// ContentHash: FNV-1a over the content folder's paths and bytes.
#include "app/content_hash.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tusk {
namespace {

// Folds a folder's file paths and contents into one 64-bit number. The folder is walked once to
// gather the paths, and then each path and its file's bytes pass through Add, which carries the
// running hash by reference.
void Add(uint64_t& hash, const std::string& bytes) {
    for (unsigned char b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    hash = (hash ^ 0xff) * 0x100000001b3ull;  // ends the field, so "ab"+"c" differs from "a"+"bc"
}

}  // namespace

uint64_t HashContentFolder(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), folder).generic_string());
    // Directory iteration has no fixed order, so without the sort the same folder could hash
    // differently on two machines.
    std::sort(files.begin(), files.end());
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::string& file : files) {
        std::ifstream in(folder / file, std::ios::binary);
        Add(hash, file);
        Add(hash, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return hash;
}

}  // namespace tusk
