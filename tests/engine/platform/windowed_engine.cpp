// WindowedEngine.
#include "tests/engine/platform/windowed_engine.h"

#include <dlfcn.h>
#include <link.h>

#include <memory>

namespace tusk {
namespace {

// Closing the window unloads the OpenGL driver, and LeakSanitizer would then count the driver's
// live caches as leaks (no loaded module refers to them any more). Pinned, they stay visible.
void KeepLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

WindowOptions WindowedEngine::TestWindow() {
    WindowOptions options;
    options.size = {320, 240};
    options.vsync = false;
    options.title = "Tuskmoor test";
    return options;
}

WindowedEngine::WindowedEngine(const WindowOptions& options) {
    engine.time.targetFrameRate = 0;
    auto created = SdlPlatform::Create(engine, options);
    if (!created) {
        error = created.ErrorMessage();
        return;
    }
    platform = &engine.AddSystem(std::move(created.Value()));
    KeepLibrariesLoaded();
}

void WindowedEngine::Frame() {
    clock.Advance(1.0 / 60);
    engine.Frame();
}

}  // namespace tusk
