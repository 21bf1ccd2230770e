// The game put together: paths, log, content, progress store, engine systems, and the main loop.
#pragma once

#include "app/options.h"

namespace tusk {

// Runs the game with these options; returns the process exit code.
int RunGame(const Options& options);

}  // namespace tusk
