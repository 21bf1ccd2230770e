// Reading progress rows through SQLite.
#include "engine/store/detail/store_rows.h"

namespace tusk::store {

// Provides the schema text that identifies a store file, and turns a prepared key and value query
// into callbacks. The statement stays the caller's: ReadRows steps it without resetting or
// finalizing it. A read error shows only in the result, after earlier rows were already handed
// over.
std::string SchemaText() {
    return "CREATE TABLE " + std::string(kTableDefinition);
}

int ReadRows(sqlite3_stmt* select, const std::function<void(std::string key, StoreValue value)>& take,
             int* skipped) {
    int result = SQLITE_DONE;
    while ((result = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            ++*skipped;
            continue;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        // Fetched before the value, since SQLite leaves the type undefined once a column has been
        // converted.
        const int type = sqlite3_column_type(select, 1);
        const sqlite3_int64 number = sqlite3_column_int64(select, 1);
        // 2147483648 fails this test and counts as skipped instead of being cut to 32 bits.
        if (type == SQLITE_INTEGER && FitsStoredInt(number)) {
            take(std::move(key), StoreValue(static_cast<int>(number)));
        } else if (type == SQLITE_TEXT) {
            take(std::move(key), StoreValue(std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                                        static_cast<size_t>(sqlite3_column_bytes(select, 1)))));
        } else {
            ++*skipped;
        }
    }
    return result;
}

}  // namespace tusk::store
