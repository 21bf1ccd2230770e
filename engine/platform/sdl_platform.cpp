// SDL window, OpenGL context, events and frame pacing.
#include "engine/platform/sdl_platform.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tusk {
namespace {

// Opens an SDL window with an OpenGL context, feeds its events to the engine and paces the frames.
// Create sets up video, window and context in that order and hands them to the platform object,
// whose destructor takes them down in reverse. Each PollEvents call drains the SDL queue: window
// and application events are handled here, the rest go through the translator into the Input that
// PlayerInput picks. Present shows the frame and then waits by vsync or by the limiter. Synthetic
// events are built as real SDL events and queued, so they take the same path as the player's.
constexpr int kMinimizedWaitMs = 50;
constexpr SDL_TouchID kSyntheticTouchDevice = 1;

std::string ContextName(GraphicsApi api) {
    return api == GraphicsApi::OpenGlEs30 ? "an OpenGL ES 3.0 context" : "an OpenGL 3.3 core context";
}

// Has to run before the window is created, because SDL picks the window's pixel format from these
// attributes. The reset keeps an earlier attempt's values from carrying over. A sample count of 0
// or 1 asks for no multisampling.
void RequestContext(const WindowOptions& options, int samples) {
    const bool es = options.api == GraphicsApi::OpenGlEs30;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

Uint32 WindowFlags(const WindowOptions& options) {
    // With high DPI allowed the drawable can have more pixels than the window has coordinates,
    // which is why the two sizes are kept apart throughout.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return flags;
}

// Vsync that tolerates a late frame (adaptive) where the driver offers it, plain vsync otherwise.
int ChooseSwapInterval(bool vsync) {
    if (!vsync) {
        SDL_GL_SetSwapInterval(0);
        return 0;
    }
    // -1 asks for adaptive vsync, and SDL refuses it where it is not supported. The value returned
    // is the one in force, 0 if both requests fail; Present and VsyncHoldsRate rely on it to know
    // whether the swap waits.
    if (SDL_GL_SetSwapInterval(-1) == 0) return -1;
    if (SDL_GL_SetSwapInterval(1) == 0) return 1;
    return 0;
}

SDL_Event WindowEvent(Uint32 windowId, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // HandleWindowEvent drops events that carry another window's id.
    e.window.windowID = windowId;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

// What a made-up event needs to know of the window: its id, and pixels against window coordinates.
struct SyntheticGeometry {
    Uint32 windowId;
    Vec2 drawablePixels;
    Vec2 windowSize;
    // Undoes the translator's scaling: pixel 200 on a 2560 wide drawable in a 1280 wide window is
    // 200 * 1280 / 2560 = 100.
    Vec2 ToWindow(Vec2 pixels) const { return pixels * windowSize / drawablePixels; }
};

SDL_Event MakeKeyEvent(const SyntheticEvent& synthetic, const SyntheticGeometry& geometry) {
    const bool down = synthetic.kind == SyntheticEvent::Kind::KeyDown;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = geometry.windowId;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // The reverse of the key name lookup in the translator. A name SDL does not know gives the
    // unknown key, whose name is empty, and the translator then ignores the event.
    e.key.keysym.sym = SDL_GetKeyFromName(synthetic.key.c_str());
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    return e;
}

SDL_Event MakeMouseEvent(const SyntheticEvent& synthetic, const SyntheticGeometry& geometry) {
    using Kind = SyntheticEvent::Kind;
    const Vec2 at = geometry.ToWindow(synthetic.position);
    const Vec2 delta = geometry.ToWindow(synthetic.delta);
    // Marks the event as one SDL would make up from a finger. The translator skips those, so the
    // matching finger event is what counts.
    const Uint32 mouseId = synthetic.fromTouch ? SDL_TOUCH_MOUSEID : 0;
    SDL_Event e{};
    if (synthetic.kind == Kind::MouseMove) {
        e.type = SDL_MOUSEMOTION;
        // Filled in the order of SDL's struct: type, timestamp, window, mouse id, button state,
        // position, movement. SDL's mouse coordinates are whole numbers here, so fractions are cut
        // off.
        e.motion = {SDL_MOUSEMOTION, 0, geometry.windowId, mouseId, 0, static_cast<Sint32>(at.x),
                    static_cast<Sint32>(at.y), static_cast<Sint32>(delta.x), static_cast<Sint32>(delta.y)};
    } else if (synthetic.kind == Kind::MouseWheel) {
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = geometry.windowId;
        e.wheel.which = mouseId;
        e.wheel.y = static_cast<Sint32>(synthetic.delta.y);
        // The translator reads this field; the whole-number one above would lose small turns, as
        // 0.5 becomes 0 there.
        e.wheel.preciseY = synthetic.delta.y;
    } else {
        const bool down = synthetic.kind == Kind::MouseDown;
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = geometry.windowId;
        e.button.which = mouseId;
        // Engine numbering back to SDL's, the reverse of EngineButton; a number other than 1 or 2
        // counts as left.
        e.button.button = synthetic.button == 1 ? SDL_BUTTON_RIGHT : synthetic.button == 2 ? SDL_BUTTON_MIDDLE
                                                                                           : SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
    }
    return e;
}

// Fingers speak fractions of the window.
SDL_Event MakeFingerEvent(const SyntheticEvent& synthetic, const SyntheticGeometry& geometry) {
    using Kind = SyntheticEvent::Kind;
    SDL_Event e{};
    e.type = synthetic.kind == Kind::FingerDown ? SDL_FINGERDOWN
             : synthetic.kind == Kind::FingerMove ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.touchId = kSyntheticTouchDevice;
    e.tfinger.fingerId = synthetic.fingerId;
    // The translator multiplies by the drawable size again: pixel 640 of 1280 travels as 0.5 and
    // comes out as 640.
    e.tfinger.x = synthetic.position.x / geometry.drawablePixels.x;
    e.tfinger.y = synthetic.position.y / geometry.drawablePixels.y;
    e.tfinger.dx = synthetic.delta.x / geometry.drawablePixels.x;
    e.tfinger.dy = synthetic.delta.y / geometry.drawablePixels.y;
    e.tfinger.pressure = synthetic.kind == Kind::FingerUp ? 0.0f : 1.0f;
    e.tfinger.windowID = geometry.windowId;
    return e;
}

SDL_Event MakeSdlEvent(const SyntheticEvent& synthetic, const SyntheticGeometry& geometry) {
    using Kind = SyntheticEvent::Kind;
    switch (synthetic.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: return MakeKeyEvent(synthetic, geometry);
        case Kind::MouseMove:
        case Kind::MouseDown:
        case Kind::MouseUp:
        case Kind::MouseWheel: return MakeMouseEvent(synthetic, geometry);
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp: return MakeFingerEvent(synthetic, geometry);
        case Kind::FocusLost: return WindowEvent(geometry.windowId, SDL_WINDOWEVENT_FOCUS_LOST);
        case Kind::FocusGained: return WindowEvent(geometry.windowId, SDL_WINDOWEVENT_FOCUS_GAINED);
        case Kind::Minimized: return WindowEvent(geometry.windowId, SDL_WINDOWEVENT_MINIMIZED);
        case Kind::Restored: return WindowEvent(geometry.windowId, SDL_WINDOWEVENT_RESTORED);
        // Leaves the switch for the return below, which also gives the function a result after the
        // last case.
        case Kind::Close: break;
    }
    return WindowEvent(geometry.windowId, SDL_WINDOWEVENT_CLOSE);
}

}  // namespace

// Returns either a complete platform or an error with nothing left open. A failed attempt with
// multisampling is followed by one without, and the message kept is that of the last failure.
Result<std::unique_ptr<SdlPlatform>> SdlPlatform::Create(Engine& engine, const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Error{std::string("Could not open a display: ") + SDL_GetError() +
                     ". Tuskmoor needs a graphical session (X11 or Wayland); a machine without one can run it "
                     "under xvfb-run."};
    }
    // Multisampling is a nicety: without a matching visual, open the window without it.
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string failure;
    for (int samples : {options.msaaSamples, 0}) {
        RequestContext(options, samples);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.size.width, options.size.height, WindowFlags(options));
        if (!window) {
            failure = "Could not create the game window (" + std::to_string(options.size.width) + "x" +
                      std::to_string(options.size.height) + "): " + SDL_GetError() + ".";
            // No window means no context to try; the next round asks for a plainer format.
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context) break;
        failure = "Could not create " + ContextName(options.api) + ": " + SDL_GetError() +
                  ". Tuskmoor needs OpenGL 3.3 (Mesa's llvmpipe will do).";
        // The window was made for this round's pixel format, so the next attempt needs a new one.
        SDL_DestroyWindow(window);
        window = nullptr;
        // If the options asked for 0 samples, the second round would only repeat this one.
        if (samples == 0) break;
    }
    // Without a context there is no window left either, so only the SDL subsystems need undoing.
    if (!context) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Error{failure};
    }
    // From here the platform owns window, context and subsystems, and its destructor releases
    // them.
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(window, context, options));
    // Comes before the log line, which prints the screen size that this fills in.
    platform->RefreshScreenSize(engine);
    platform->ApplySleepTimeout(engine.time.sleepTimeout);
    log::Write(fmt::format("Window {}x{} pixels on {} video, swap interval {}", engine.screen.width,
                           engine.screen.height, SDL_GetCurrentVideoDriver(), platform->swapInterval));
    return platform;
}

// Expects the context to be current, as SDL leaves it after creating it, because choosing the swap
// interval acts on the current context.
SdlPlatform::SdlPlatform(SDL_Window* window, void* glContext, const WindowOptions& options)
    : window(window),
      glContext(glContext),
      windowId(SDL_GetWindowID(window)),
      api(options.api),
      fullscreen(options.fullscreen),
      swapInterval(ChooseSwapInterval(options.vsync)) {
    // SDL turns the screen saver off when video starts; ApplySleepTimeout sets it as the scene asks.
    screenSaverAllowed = SDL_IsScreenSaverEnabled();
}

// The context goes before its window, and both before the video subsystem they depend on.
SdlPlatform::~SdlPlatform() {
    if (relativeMouse) SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_GL_DeleteContext(glContext);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// While the player is ignored, events land in a separate Input and engine.input stays untouched by
// them. Quitting, resizing and the fullscreen key still work, since HandleEvent deals with those
// itself.
Input& SdlPlatform::PlayerInput(Engine& engine) { return ignoresPlayer ? ignoredInput : engine.input; }

void SdlPlatform::PollEvents(Engine& engine) {
    // Checked on every poll, so a scene can change the timeout at any time; ApplySleepTimeout
    // calls SDL only when the answer changes.
    ApplySleepTimeout(engine.time.sleepTimeout);
    translator.BeginFrame();
    // Nothing else here starts a frame for this spare Input; engine.input gets no such call from
    // this class's polling.
    if (ignoresPlayer) ignoredInput.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(engine, event);
    translator.EndFrame(PlayerInput(engine));
}

void SdlPlatform::HandleEvent(Engine& engine, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: engine.Quit(); return;
        case SDL_WINDOWEVENT: HandleWindowEvent(engine, event); return;
        case SDL_APP_WILLENTERBACKGROUND:
            // Key and finger releases may not reach the application in the background, so what is
            // held is let go now.
            translator.ReleaseAll(PlayerInput(engine));
            PlayerInput(engine).SetFocused(false);
            return;
        case SDL_APP_DIDENTERFOREGROUND: PlayerInput(engine).SetFocused(true); return;
        case SDL_KEYDOWN:
            // Auto-repeat is left out, or holding the key would flip the mode over and over. The
            // key press still goes on to the translator.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) SetFullscreen(!fullscreen);
            break;
        default: break;
    }
    translator.Translate(event, PlayerInput(engine));
}

void SdlPlatform::HandleWindowEvent(Engine& engine, const SDL_Event& event) {
    if (event.window.windowID != windowId) return;
    switch (event.window.event) {
        // SDL sends this for size changes made by the program as well as by the player, so both
        // end up in RefreshScreenSize.
        case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshScreenSize(engine); break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: RefreshRefreshRate(); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimized = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimized = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            translator.ReleaseAll(PlayerInput(engine));
            PlayerInput(engine).SetFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: PlayerInput(engine).SetFocused(true); break;
        case SDL_WINDOWEVENT_CLOSE: engine.Quit(); break;
        default: break;
    }
}

// The engine's screen size is in drawable pixels, not window coordinates. Pixels per window
// coordinate go to the translator in the same step, so that mouse and finger positions match the
// screen size.
void SdlPlatform::RefreshScreenSize(Engine& engine) {
    int pixelsW = 0, pixelsH = 0, windowW = 0, windowH = 0;
    SDL_GL_GetDrawableSize(window, &pixelsW, &pixelsH);
    SDL_GetWindowSize(window, &windowW, &windowH);
    engine.screen.width = pixelsW;
    engine.screen.height = pixelsH;
    drawableSize = Vec2(pixelsW, pixelsH);
    // A window size of zero would divide by zero; the scale is then 1.
    const Vec2 scale = windowW > 0 && windowH > 0 ? drawableSize / Vec2(windowW, windowH) : Vec2(1, 1);
    translator.SetGeometry(scale, drawableSize);
    RefreshRefreshRate();
}

void SdlPlatform::RefreshRefreshRate() {
    SDL_DisplayMode mode{};
    // 0 stands for an unknown rate. VsyncHoldsRate then says no, and the limiter does the pacing.
    displayRefreshRate = SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
}

void SdlPlatform::ApplySleepTimeout(SleepTimeout timeout) {
    const bool allow = timeout == SleepTimeout::SystemSetting;
    // screenSaverAllowed mirrors SDL's state, beginning with the value read in the constructor.
    if (allow == screenSaverAllowed) return;
    if (allow) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
    screenSaverAllowed = allow;
}

void SdlPlatform::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Write(fmt::format("Could not switch fullscreen {}: {}", on ? "on" : "off", SDL_GetError()));
        return;
    }
    // Reached only after a successful switch, so the next press of the fullscreen key toggles from
    // the real state.
    fullscreen = on;
}

// Takes window coordinates, not pixels. The engine's screen size is not set here; it follows when
// the size change event is handled.
void SdlPlatform::SetWindowSize(WindowSize size) { SDL_SetWindowSize(window, size.width, size.height); }

void SdlPlatform::SetRelativeMouse(bool relative) {
    if (relative == relativeMouse) return;
    if (SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) != 0)
        log::Write(fmt::format("Relative mouse mode is not available: {}", SDL_GetError()));
    relativeMouse = relative;
    // Tells the translator to stop making pointer events and touches from the mouse, and to leave
    // the position alone on clicks.
    translator.SetRelativeMouse(relative);
}

bool SdlPlatform::VsyncHoldsRate(int framesPerSecond) const {
    // The tolerance of 1 covers displays that report 59 for a rate just under 60: target 60
    // against 59 is held by vsync, while 60 against 144 differs by 84 and needs the limiter.
    return swapInterval != 0 && displayRefreshRate > 0 && std::abs(displayRefreshRate - framesPerSecond) <= 1;
}

// Shows the frame, then holds the target rate, leaving the time spent waiting in lastWaitSeconds
// so that it can be told apart from work.
void SdlPlatform::Present(Engine& engine) {
    using Clock = std::chrono::steady_clock;
    auto secondsSince = [](Clock::time_point begin) { return std::chrono::duration<double>(Clock::now() - begin).count(); };
    const Clock::time_point presentBegin = Clock::now();
    if (minimized) {
        // Forgets the old due time, so the rhythm starts afresh once the window is back. The fixed
        // delay, counted as waiting, keeps the loop near 20 rounds a second with nothing to show.
        limiter.Reset();
        SDL_Delay(kMinimizedWaitMs);
        lastWaitSeconds = secondsSince(presentBegin);
        return;
    }
    SDL_GL_SwapWindow(window);
    // Without vsync the swap is the driver's work of showing the frame, not a wait.
    lastWaitSeconds = swapInterval != 0 ? secondsSince(presentBegin) : 0;
    const int target = engine.time.targetFrameRate;
    // The swap has already waited for the display; a sleep on top could miss the next refresh.
    if (VsyncHoldsRate(target)) return;
    const Clock::time_point sleepBegin = Clock::now();
    // The limiter only compares times, so the steady clock's arbitrary starting point does no
    // harm, and changes to the system time do not disturb it.
    const double wait = limiter.WaitSeconds(std::chrono::duration<double>(sleepBegin.time_since_epoch()).count(), target);
    if (wait <= 0) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    // Measured rather than taken from `wait`, because a sleep can last longer than asked.
    lastWaitSeconds += secondsSince(sleepBegin);
}

void SdlPlatform::PushSyntheticEvent(const SyntheticEvent& synthetic) {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window, &windowW, &windowH);
    // The builders divide by the drawable size, so an empty one is replaced by 1x1.
    const SyntheticGeometry geometry{windowId, drawableSize.x > 0 ? drawableSize : Vec2(1, 1), Vec2(windowW, windowH)};
    SDL_Event event = MakeSdlEvent(synthetic, geometry);
    // SDL copies the event into its queue, so the local one may go. It is handled when PollEvents
    // next drains the queue. A result of 0 means an event filter dropped it, which is not logged
    // as an error.
    if (SDL_PushEvent(&event) < 0) log::Write(fmt::format("Could not queue a synthetic event: {}", SDL_GetError()));
}

}  // namespace tusk
