// Where the game keeps its files: progress (data), the developer log (state), caches and settings.
#pragma once

#include <filesystem>

namespace tusk {

struct GamePaths {
    std::filesystem::path data;   // $XDG_DATA_HOME/tuskmoor, or ~/.local/share/tuskmoor
    std::filesystem::path state;  // $XDG_STATE_HOME/tuskmoor, or ~/.local/state/tuskmoor
    std::filesystem::path cache;  // $XDG_CACHE_HOME/tuskmoor, or ~/.cache/tuskmoor
    std::filesystem::path config; // $XDG_CONFIG_HOME/tuskmoor, or ~/.config/tuskmoor: settings, apart from progress
};

GamePaths DefaultGamePaths();

}  // namespace tusk
