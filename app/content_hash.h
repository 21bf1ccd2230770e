// ContentHash: one number for the whole content folder, so a recording knows what it was played on.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tusk {

// Every file's path (relative to `folder`) and bytes, in path order. Another file, a renamed one or
// one changed byte gives another hash.
uint64_t HashContentFolder(const std::filesystem::path& folder);

}  // namespace tusk
