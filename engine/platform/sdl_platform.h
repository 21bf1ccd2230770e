// SdlPlatform: the game window with its OpenGL context; turns system events into input and paces frames.
//
// Add it to the engine before UiSystem: its PollEvents fills the input the UI reads in the same phase.
// The renderer calls Present after drawing; Present swaps, then holds Time::targetFrameRate.
#pragma once

#include <memory>

#include "engine/core/engine_system.h"
#include "engine/core/input.h"
#include "engine/core/pointer_capture.h"
#include "engine/core/result.h"
#include "engine/core/time.h"
#include "engine/platform/frame_limiter.h"
#include "engine/platform/sdl_input_translator.h"
#include "engine/platform/synthetic_event.h"
#include "engine/platform/window_options.h"

struct SDL_Window;

namespace tusk {

class Engine;

class SdlPlatform final : public EngineSystem, public PointerCapture {
public:
    // Opens the window and the context and makes it current; engine.screen gets the drawable size.
    // On failure the message names what is missing (display, window, OpenGL version).
    static Result<std::unique_ptr<SdlPlatform>> Create(Engine& engine, const WindowOptions& options);
    ~SdlPlatform() override;

    void PollEvents(Engine& engine) override;
    // Shows the frame just drawn and waits out the rest of the frame; while minimized only waits ~50 ms.
    void Present(Engine& engine);
    // Real seconds the last Present spent waiting rather than working: the frame limiter's sleep, the
    // minimized pause, and the swap itself while vsync paces the frames (it then blocks until the
    // display takes the frame; a renderer that finishes its GPU work first leaves only that wait in it).
    double LastWaitSeconds() const { return lastWaitSeconds; }

    bool IsMinimized() const { return minimized; }
    bool IsFullscreen() const { return fullscreen; }
    void SetFullscreen(bool on);
    // The window's size in screen coordinates; engine.screen follows once the system has resized it.
    void SetWindowSize(WindowSize size);
    // The cursor captured reports only mouse movement (SDL's relative mode): looking around in first person.
    void CaptureCursor() override { SetRelativeMouse(true); }
    void ReleaseCursor() override { SetRelativeMouse(false); }
    bool IsCursorCaptured() const override { return relativeMouse; }
    void SetMouseActsAsTouch(bool acts) { translator.SetMouseActsAsTouch(acts); }
    GraphicsApi Api() const { return api; }
    bool ScreenSaverAllowed() const { return screenSaverAllowed; }

    // A replay feeds the game its recorded input: the player's keys, mouse, touches and focus then go
    // nowhere, while closing and resizing the window still work.
    void IgnorePlayerInput() { ignoresPlayer = true; }

    // Queues an event as if the system had sent it; the next PollEvents reads it.
    void PushSyntheticEvent(const SyntheticEvent& event);

private:
    SdlPlatform(SDL_Window* window, void* glContext, const WindowOptions& options);

    void HandleEvent(Engine& engine, const union SDL_Event& event);
    void HandleWindowEvent(Engine& engine, const union SDL_Event& event);
    void RefreshScreenSize(Engine& engine);
    void SetRelativeMouse(bool relative);
    void ApplySleepTimeout(SleepTimeout timeout);
    void RefreshRefreshRate();
    bool VsyncHoldsRate(int framesPerSecond) const;
    Input& PlayerInput(Engine& engine);

    SDL_Window* window;
    void* glContext;
    unsigned windowId;
    GraphicsApi api;
    Vec2 drawableSize{0, 0};
    bool minimized = false;
    bool fullscreen = false;
    bool relativeMouse = false;
    bool screenSaverAllowed = false;
    int swapInterval = 0;
    int displayRefreshRate = 0;  // Hz, 0 when the system does not say
    double lastWaitSeconds = 0;
    SdlInputTranslator translator;
    FrameLimiter limiter;
    bool ignoresPlayer = false;
    Input ignoredInput;  // where the player's input goes while ignored
};

}  // namespace tusk
