// The progress table's SQL and the one loop that reads its rows, shared by the store and
// by the salvage of a damaged file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "engine/store/detail/store_value.h"

namespace tusk::store {

// The value column has no declared type, so SQLite keeps each value's own storage class:
// INTEGER for ints, TEXT for strings. That class is how a key remembers which type it holds.
// SQLite keeps this text, after "CREATE TABLE ", in the schema of every store file, which is
// how a file that can no longer be opened is still known as ours.
constexpr std::string_view kTableDefinition =
    "progress(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// The table as SQLite records it in the schema.
std::string SchemaText();

// Steps `select`, whose columns are key and value, and hands every row holding a 32-bit int
// or text to `take`; other rows are counted in `*skipped`. Returns the last step's result:
// SQLITE_DONE when every row was read.
int ReadRows(sqlite3_stmt* select, const std::function<void(std::string key, StoreValue value)>& take,
             int* skipped);

}  // namespace tusk::store
