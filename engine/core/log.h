// The developer log: plain lines to stderr, to a log file, and to a buffer automation can read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tusk::log {

// Adds the log file `tuskmoor.log` in `stateDir` (created if missing). Without it the log
// still reaches stderr and the buffer. Returns false and says why when the file can't be opened.
bool OpenFile(const std::filesystem::path& stateDir);

// Turns the stderr copy off (tests and benchmarks that would drown the terminal).
void SetEchoToStderr(bool echo);

// One line; callers build it with fmt::format or plain strings in their own sources.
void Write(std::string_view line);

// Every line written since the previous call, each ending in '\n'.
std::string TakeRecent();

}  // namespace tusk::log
