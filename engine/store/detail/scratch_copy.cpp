// Scratch copies of store files, made with mkdtemp so no other user can swap them.
#include "engine/store/detail/scratch_copy.h"

#include <stdlib.h>

#include <system_error>

namespace tusk::store {

namespace fs = std::filesystem;

std::unique_ptr<ScratchCopy> ScratchCopy::Make(const fs::path& file, bool withLog, std::string* why) {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "tuskmoor-store-XXXXXX").string();
    if (error || mkdtemp(pattern.data()) == nullptr) {
        *why = "no temporary folder for a copy: " + (error ? error.message() : std::system_category().message(errno));
        return nullptr;
    }
    std::unique_ptr<ScratchCopy> copy(new ScratchCopy());
    copy->folder = pattern;
    copy->file = copy->folder / file.filename();
    fs::copy_file(file, copy->file, error);
    const fs::path log = file.string() + "-wal";
    if (!error && withLog && fs::is_regular_file(log)) {
        fs::copy_file(log, copy->file.string() + "-wal", error);
    }
    if (error) {
        *why = "copying it failed: " + error.message();
        return nullptr;
    }
    // The copies keep the originals' modes; SQLite must be able to write them to apply the log.
    for (const auto& entry : fs::directory_iterator(copy->folder, error)) {
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
    }
    return copy;
}

ScratchCopy::~ScratchCopy() {
    std::error_code error;
    fs::remove_all(folder, error);
}

}  // namespace tusk::store
