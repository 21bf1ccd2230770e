// XDG base directories.
#include "app/paths.h"

#include <cstdlib>

namespace tusk {
namespace {

// Picks a base folder for each kind of file: the XDG variable counts only when it holds an
// absolute path, otherwise the fallback under HOME applies, with /tmp in place of an unset or
// empty HOME.
std::filesystem::path BaseDir(const char* variable, const char* homeFallback) {
    const char* value = std::getenv(variable);
    if (value && *value && std::filesystem::path(value).is_absolute()) return value;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / homeFallback;
}

}  // namespace

GamePaths DefaultGamePaths() {
    return {BaseDir("XDG_DATA_HOME", ".local/share") / "tuskmoor", BaseDir("XDG_STATE_HOME", ".local/state") / "tuskmoor",
            BaseDir("XDG_CACHE_HOME", ".cache") / "tuskmoor", BaseDir("XDG_CONFIG_HOME", ".config") / "tuskmoor"};
}

}  // namespace tusk
