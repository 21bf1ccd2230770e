// The small disk: every method passes through to the real file system's, and writes that
// grow a file ask the disk for room first.
#include "tests/engine/store/small_disk_vfs.h"

#include <sqlite3.h>

#include <algorithm>

namespace tusk::test {
namespace {

// The real file's own state follows ours in the same allocation, which SQLite sizes from
// the layer's szOsFile.
struct DiskFile {
    // Must stay the first member: SQLite knows the file by a pointer to this part, and AsDisk
    // casts that pointer back to the whole.
    sqlite3_file base;
    SmallDiskVfs* disk;
    // A pointer because SQLite supplies raw memory and runs no constructors in it. Open allocates
    // the string and Close deletes it.
    std::string* path;

    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

DiskFile* AsDisk(sqlite3_file* file) {
    return reinterpret_cast<DiskFile*>(file);
}

sqlite3_file* Real(sqlite3_file* file) {
    return AsDisk(file)->Real();
}

// The path is freed whatever the real close returns, as SQLite won't close the file again. The
// recorded size stays, because a closed file still takes up room.
int Close(sqlite3_file* file) {
    const int result = Real(file)->pMethods->xClose(Real(file));
    delete AsDisk(file)->path;
    return result;
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    DiskFile* disk = AsDisk(file);
    // The room needed is the write's end, not its length: 4096 bytes at offset 8192 of a
    // 12288-byte file end at 12288, need no growth and pass even on a full disk.
    if (!disk->disk->Grow(*disk->path, offset + amount)) {
        return SQLITE_FULL;
    }
    return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    const int result = Real(file)->pMethods->xTruncate(Real(file), size);
    // The size changes only after the real file did, so a failed truncation gives no room back.
    if (result == SQLITE_OK) {
        AsDisk(file)->disk->SetSize(*AsDisk(file)->path, size);
    }
    return result;
}

int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    // A size hint would grow the file behind the disk's back.
    if (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE) {
        return SQLITE_NOTFOUND;
    }
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// The shared memory file is opened and grown inside the real layer, past Open and Write, so its
// size isn't counted in Used.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int count, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, count, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// The entries must follow the order of SQLite's struct. The leading 3 is the table's version:
// write-ahead logging needs the shared memory methods of version 2, and Fetch and Unfetch came
// with 3.
const sqlite3_io_methods kMethods = {3,           Close,     Read,     Write,     Truncate,          Sync,
                                     FileSize,    Lock,      Unlock,   CheckReservedLock, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch,
                                     Unfetch};

// Asks by name, because the default is the small disk itself while it is registered, and
// forwarding to that would call Open without end.
sqlite3_vfs* RealVfs() {
    return sqlite3_vfs_find("unix");
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* real = RealVfs();
    auto* disk = reinterpret_cast<DiskFile*>(file);
    // SQLite calls xClose after a failed open if this is set. It stays null until the end, so
    // Close never sees a file whose path wasn't allocated.
    disk->base.pMethods = nullptr;
    const int result = real->xOpen(real, name, disk->Real(), flags, outFlags);
    if (result != SQLITE_OK) {
        return result;
    }
    disk->disk = static_cast<SmallDiskVfs*>(vfs->pAppData);
    // SQLite passes a null name for temporary files, and a std::string can't be built from null.
    disk->path = new std::string(name ? name : "");
    sqlite3_int64 size = 0;
    disk->Real()->pMethods->xFileSize(disk->Real(), &size);
    // A file that already existed takes up room from the start, even if nothing is written to it.
    disk->disk->SetSize(*disk->path, size);
    disk->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    sqlite3_vfs* real = RealVfs();
    const int result = real->xDelete(real, name, syncDir);
    if (result == SQLITE_OK) {
        static_cast<SmallDiskVfs*>(vfs->pAppData)->Forget(name);
    }
    return result;
}

}  // namespace

SmallDiskVfs::SmallDiskVfs(int64_t capacityBytes) : capacity(capacityBytes) {
    previousDefault = sqlite3_vfs_find(nullptr);
    sqlite3_vfs* real = sqlite3_vfs_find("unix");
    // Starts as a copy of the real layer, so whatever isn't replaced below, such as path handling
    // and access checks, runs unchanged.
    vfs = new sqlite3_vfs(*real);
    vfs->zName = "small-disk";
    // SQLite allocates this many bytes per file: our part and, right behind it, the real layer's.
    // A smaller size would let the real layer write past the end.
    vfs->szOsFile = static_cast<int>(sizeof(DiskFile)) + real->szOsFile;
    vfs->pAppData = this;
    vfs->xOpen = Open;
    vfs->xDelete = Delete;
    sqlite3_vfs_register(vfs, 1);
}

// Stores opened on the disk must be closed first, since their files point to it. Tests get this by
// declaring the disk before the store. The earlier default is put back by name of its pointer, as
// SQLite would otherwise choose one itself.
SmallDiskVfs::~SmallDiskVfs() {
    sqlite3_vfs_unregister(vfs);
    sqlite3_vfs_register(previousDefault, 1);
    delete vfs;
}

int64_t SmallDiskVfs::Used() const {
    int64_t used = 0;
    for (const auto& [path, size] : sizes) {
        used += size;
    }
    return used;
}

bool SmallDiskVfs::Grow(const std::string& path, int64_t size) {
    // An unknown path is entered with size 0, so its whole length counts as growth. With a
    // capacity of 10000 and 8000 used, growing a file from 4096 to 8192 needs 4096 more, makes
    // 12096 and is refused.
    const int64_t growth = size - sizes[path];
    if (growth > 0 && Used() + growth > capacity) {
        ++refused;
        return false;
    }
    // A write inside the file must not shrink its recorded size.
    sizes[path] = std::max(sizes[path], size);
    return true;
}

}  // namespace tusk::test
