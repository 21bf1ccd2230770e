// A disk of a fixed size for the store's tests: an SQLite file system layer over the real
// one whose writes fail as a full disk's do once the files would outgrow it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct sqlite3_vfs;

namespace tusk::test {

// While it lives, it is SQLite's default file system, so a store opened meanwhile runs on
// it. Only growth is limited: writes inside a file's current length always succeed, as on
// a real disk. Counts the files it has opened (or deleted) by their path.
class SmallDiskVfs {
public:
    explicit SmallDiskVfs(int64_t capacityBytes);
    SmallDiskVfs(const SmallDiskVfs&) = delete;
    SmallDiskVfs& operator=(const SmallDiskVfs&) = delete;
    ~SmallDiskVfs();

    void SetCapacity(int64_t bytes) { capacity = bytes; }
    // Leaves no free space at all.
    void Fill() { capacity = Used(); }
    int64_t Used() const;
    int64_t Free() const { return capacity - Used(); }
    // Writes refused since the disk was made.
    int RefusedWrites() const { return refused; }

    // Called by the file layer: whether a file may grow to `size`, recording it if so.
    bool Grow(const std::string& path, int64_t size);
    void SetSize(const std::string& path, int64_t size) { sizes[path] = size; }
    void Forget(const std::string& path) { sizes.erase(path); }

private:
    sqlite3_vfs* vfs;
    sqlite3_vfs* previousDefault;
    int64_t capacity;
    int refused = 0;
    std::map<std::string, int64_t> sizes;
};

}  // namespace tusk::test
