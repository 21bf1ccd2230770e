// Salvage of a damaged store: SQLite where it still can, the pages by hand where it can't.
#include "engine/store/detail/store_salvage.h"

#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "engine/store/detail/page_scan.h"
#include "engine/store/detail/scratch_copy.h"
#include "engine/store/detail/store_rows.h"

namespace tusk::store {
namespace {

namespace fs = std::filesystem;

// The game's store holds a few dozen keys; a file far past this size is something else that
// happens to sit at the store's path, and is not read into memory whole.
constexpr uintmax_t kLargestSalvagedFile = 256u << 20;

std::string ReadWholeFile(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kLargestSalvagedFile || error) {
        return "";
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads forwards until the first error, then backwards from the last key until the first
// error: a damaged page in the middle then costs the rows on it, not every row after it.
// `copy` is a scratch copy, opened for writing so that SQLite can apply its log.
void ReadRowsBothWays(const fs::path& copy, std::map<std::string, StoreValue>* found) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        for (const char* order : {"ASC", "DESC"}) {
            const std::string sql = std::string("SELECT key, value FROM progress ORDER BY key ") + order;
            sqlite3_stmt* select = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr) == SQLITE_OK) {
                int skipped = 0;
                ReadRows(select, [&](std::string key, StoreValue value) { found->emplace(std::move(key), value); },
                         &skipped);
            }
            sqlite3_finalize(select);
        }
    }
    sqlite3_close_v2(db);
}

}  // namespace

Salvage SalvageStore(const fs::path& file) {
    Salvage salvage;
    const std::string bytes = ReadWholeFile(file);
    if (bytes.find(SchemaText()) == std::string::npos) {
        return salvage;
    }
    salvage.isStore = true;
    std::map<std::string, StoreValue> found;
    for (const bool withLog : {true, false}) {
        std::string why;
        if (const auto copy = ScratchCopy::Make(file, withLog, &why)) {
            ReadRowsBothWays(copy->File(), &found);
        }
    }
    salvage.byRows = static_cast<int>(found.size());
    for (auto& [key, value] : ScanPages(bytes)) {
        found.emplace(std::move(key), std::move(value));
    }
    salvage.byPages = static_cast<int>(found.size()) - salvage.byRows;
    salvage.entries.assign(std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return salvage;
}

}  // namespace tusk::store
