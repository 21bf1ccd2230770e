// The data folder lock: keeps a second running copy of the game off the same data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tusk {

// Holds an exclusive flock on `dataDir/tuskmoor.lock` for as long as it lives. The OS drops
// the lock when the process ends, crashed or not, so a stale lock file never blocks a start.
class DataFolderLock {
public:
    // Empty, with a message for the player in *whyNot, only when another process holds the
    // lock. When the lock file can't be made (an unwritable folder, where the progress store
    // runs in memory and two copies can't harm each other) the lock holds nothing and the
    // developer log says so, so that the game still starts.
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& dataDir, std::string* whyNot);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // False for the lock that holds nothing (see Acquire).
    bool HoldsLock() const;

private:
    explicit DataFolderLock(int descriptor);
    void Release();

    int fd = -1;
};

}  // namespace tusk
