// Moving store files aside and asking the system whether they may be written.
#include "engine/store/detail/store_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace tusk::store {
namespace {

namespace fs = std::filesystem;

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

// The aside name keeps SQLite's "-wal"/"-shm" suffixes after it, so the moved files can
// still be opened together for a look at what went wrong.
fs::path FreeAsideName(const fs::path& file) {
    const std::string base = file.filename().string() + ".corrupt-" + TimeStamp();
    fs::path candidate = file.parent_path() / base;
    std::error_code error;
    for (int counter = 2; fs::exists(candidate, error) || fs::exists(WithSuffix(candidate, "-wal"), error);
         ++counter) {
        candidate = file.parent_path() / (base + "-" + std::to_string(counter));
    }
    return candidate;
}

bool MoveAside(const fs::path& file, const fs::path& aside, std::string* why) {
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        *why = error.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = WithSuffix(file, suffix);
        if (fs::exists(fs::symlink_status(companion, error))) {
            fs::rename(companion, WithSuffix(aside, suffix), error);
        }
    }
    return true;
}

std::string ClearCompanions(const fs::path& file) {
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = WithSuffix(file, suffix);
        std::error_code error;
        const fs::file_status status = fs::symlink_status(companion, error);
        if (!fs::exists(status) || fs::is_regular_file(status)) {
            continue;
        }
        const fs::path aside = WithSuffix(FreeAsideName(file), suffix);
        fs::rename(companion, aside, error);
        if (error) {
            return fmt::format("{} is not a file and could not be moved aside ({})", companion.string(),
                               error.message());
        }
        log::Write(fmt::format("Progress store {}: {} was not a file; moved it to {}.", file.string(),
                               companion.string(), aside.string()));
    }
    return "";
}

std::string WriteBlocker(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (const fs::path& path : {folder, file, WithSuffix(file, "-wal")}) {
        std::error_code error;
        if (path != folder && !fs::exists(path, error)) {
            continue;
        }
        // The effective ids decide, as they do for the writes themselves; a read-only mount
        // answers EROFS even to root.
        if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
            return fmt::format("{} can't be written ({})", path.string(), std::strerror(errno));
        }
    }
    return "";
}

}  // namespace tusk::store
