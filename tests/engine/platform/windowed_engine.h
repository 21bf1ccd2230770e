// WindowedEngine: an engine with a real window and OpenGL context (under Xvfb in CI), for platform and render tests.
#pragma once

#include <string>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl_platform.h"

namespace tusk {

class WindowedEngine {
public:
    // A small window, no vsync, no frame limit.
    static WindowOptions TestWindow();

    explicit WindowedEngine(const WindowOptions& options = TestWindow());

    bool HasWindow() const { return platform != nullptr; }
    // One frame, 1/60 s after the last.
    void Frame();
    void Push(const SyntheticEvent& event) { platform->PushSyntheticEvent(event); }

    ManualClock clock;
    Engine engine{clock};
    SdlPlatform* platform = nullptr;
    std::string error;  // why there is no window
};

}  // namespace tusk

// Render and input tests need a display; without one (a bare terminal) they are skipped, not failed.
#define TUSK_REQUIRE_WINDOW(world)                                                 \
    if (!(world).HasWindow()) GTEST_SKIP() << "No window could be opened: " << (world).error
