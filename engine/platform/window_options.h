// WindowOptions: how the game window opens (size, fullscreen, title, vsync, graphics API).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace tusk {

enum class GraphicsApi { OpenGl33Core, OpenGlEs30 };

struct WindowSize {
    int width = 1280;
    int height = 720;
};

struct WindowOptions {
    WindowSize size;
    bool fullscreen = false;
    std::string title = "Tuskmoor";
    // Swap with the display's refresh (adaptive where offered); the frame limiter covers the rest.
    bool vsync = true;
    // Multisampling for smoother model edges, e.g. 4; falls back to none when the driver offers none.
    // Off by default: under a software renderer (llvmpipe) it triples the cost of every frame.
    int msaaSamples = 0;
    bool hidden = false;  // tests and benchmarks that need a context but no visible window
    bool resizable = true;
    GraphicsApi api = GraphicsApi::OpenGl33Core;
};

// Reads "1280x720" (as --size takes it).
Result<WindowSize> ParseWindowSize(std::string_view text);

}  // namespace tusk
