// A private copy of a store file and its log in a temporary folder, for reading a file that
// must not be touched: SQLite's reader would otherwise need to write next to the original.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tusk::store {

class ScratchCopy {
public:
    // Copies `file` (and `file-wal` when `withLog` and it is a regular file) into a fresh
    // folder under the system's temporary folder; nullptr, with `why` set, when that fails.
    static std::unique_ptr<ScratchCopy> Make(const std::filesystem::path& file, bool withLog, std::string* why);

    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    // Removes the folder and everything SQLite left in it.
    ~ScratchCopy();

    const std::filesystem::path& File() const { return file; }

private:
    ScratchCopy() = default;

    std::filesystem::path folder;
    std::filesystem::path file;
};

}  // namespace tusk::store
