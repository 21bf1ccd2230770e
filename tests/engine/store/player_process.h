// Running test code as the player who owns a data folder, which root is not: root writes
// through any folder mode, so a read-only folder only stops an ordinary user.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tusk::test {

// Runs `body` in a forked child and returns what it returned. Run as root, the child first
// becomes "nobody"; run as anyone else, it stays that user.
std::string ReportAsPlayer(const std::function<std::string()>& body);

// Gives the player `folder` and its files, the files with `fileMode`, then takes away the
// folder's write permission. `folder`'s parent must let the player in.
void HandToPlayer(const std::filesystem::path& folder, mode_t fileMode);

}  // namespace tusk::test
