// The data folder lock on flock(2).
#include "engine/store/data_folder_lock.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace tusk {

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& dataDir, std::string* whyNot) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    const std::filesystem::path file = dataDir / "tuskmoor.lock";
    // Close-on-exec, so a program the game starts (a browser for a web link) can't keep
    // holding the lock after the game has quit.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const int writeError = errno;
    if (fd < 0 && (writeError == EACCES || writeError == EROFS)) {
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);  // flock needs no write access.
    }
    if (fd < 0) {
        // In a read-only folder with no lock file yet, the read-only attempt only finds
        // nothing there; why it couldn't be made is the reason worth giving.
        const int reason = errno == ENOENT && writeError != 0 ? writeError : errno;
        log::Write(fmt::format("The data folder {} can't be locked against a second copy of the game ({}).",
                               dataDir.string(), std::strerror(reason)));
        return DataFolderLock(-1);
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        close(fd);
        if (reason == EWOULDBLOCK) {
            if (whyNot) {
                *whyNot = "Another copy of Tuskmoor is already running with the data folder " + dataDir.string() + ".";
            }
            return std::nullopt;
        }
        // Locks unsupported here (some network file systems): better to start unguarded.
        log::Write(fmt::format("The data folder {} can't be locked against a second copy of the game ({}).",
                               dataDir.string(), std::strerror(reason)));
        return DataFolderLock(-1);
    }
    return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(int descriptor) : fd(descriptor) {}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    Release();
}

bool DataFolderLock::HoldsLock() const {
    return fd >= 0;
}

void DataFolderLock::Release() {
    if (fd >= 0) {
        // Closing the only descriptor of the open file releases its flock.
        close(fd);
        fd = -1;
    }
}

}  // namespace tusk
