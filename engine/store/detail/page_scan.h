// Reads progress entries straight from the b-tree pages of a store file that SQLite can no
// longer walk: a damaged page, a damaged header or a file cut short.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/detail/store_value.h"

namespace tusk::store {

// Every (key, value) record found on a page of the progress table's layout: index b-tree
// pages (a table declared WITHOUT ROWID keeps whole rows in them, on leaf and interior pages
// alike) whose records are exactly a text key and an int or text value. Pages that don't
// parse are skipped. The file format has no versions of a row to choose from: with the
// secure-delete build in use, freed cells and pages are zeroed, so a record found is live.
std::vector<std::pair<std::string, StoreValue>> ScanPages(std::string_view file);

}  // namespace tusk::store
