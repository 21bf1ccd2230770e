// The store's files on disk: where a damaged one is moved aside, and whether the game may
// write where the store lives.
#pragma once

#include <filesystem>
#include <string>

namespace tusk::store {

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix);

// A free name next to `file` for moving it aside: "<name>.corrupt-<local time>", with a
// counter added when that is taken.
std::filesystem::path FreeAsideName(const std::filesystem::path& file);

// Renames `file` to `aside`, and its "-wal" and "-shm" companions with it when they exist:
// the log may hold the latest writes and only makes sense next to its own database. A
// rename keeps every byte as it was.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside, std::string* why);

// SQLite's log or index path taken by something that is not a file (a folder, say) makes
// the store unusable although the store file itself is fine; such a thing is moved aside.
// Returns "" when the paths are clear, else why they are not.
std::string ClearCompanions(const std::filesystem::path& file);

// "" when the game may write the folder of `file`, and `file` and its log where they
// exist; otherwise which of them it may not write and the system's reason, such as
// "Read-only file system" or "Permission denied".
std::string WriteBlocker(const std::filesystem::path& file);

}  // namespace tusk::store
