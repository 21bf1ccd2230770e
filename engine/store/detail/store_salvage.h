// Salvage: every entry that can still be read from a damaged store file.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/detail/store_value.h"

namespace tusk::store {

struct Salvage {
    std::vector<std::pair<std::string, StoreValue>> entries;
    // How many of the entries SQLite still read row by row, and how many more came only
    // from reading the file's pages by hand.
    int byRows = 0;
    int byPages = 0;
    // False when the file is not a progress store at all (another program's file), so
    // nothing in it was taken.
    bool isStore = false;
};

// Reads `file`, and its `-wal` log beside it, without changing either. The newest reading
// wins for each key: SQLite's rows through the log, then its rows of the file alone, then
// the records found on the file's pages.
Salvage SalvageStore(const std::filesystem::path& file);

}  // namespace tusk::store
