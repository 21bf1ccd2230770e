// SDL events into input.
#include "engine/platform/sdl_input_translator.h"

#include <algorithm>

#include <SDL.h>

namespace tusk {
namespace {

// Turns SDL events into key, mouse, pointer and touch input. A frame runs BeginFrame, then
// Translate for each event, then EndFrame, which hands over the touch list built up in between.
// Keys, mouse buttons and pointer events go to Input at once, while touches are collected first,
// so several moves in a frame merge into one. Held keys and buttons are remembered here so that
// ReleaseAll can let them go when their release events will not arrive.
constexpr long long kMousePointer = -1;

// SDL numbers buttons 1 left, 2 middle, 3 right; the engine 0 left, 1 right, 2 middle.
int EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

void SdlInputTranslator::SetGeometry(Vec2 windowToPixelsScale, Vec2 drawable) {
    windowToPixels = windowToPixelsScale;
    drawableSize = drawable;
}

void SdlInputTranslator::BeginFrame() {
    // The order matters: touches that ended last frame go first, then the rest are reset, and only
    // then are the short taps marked Ended, so that each of those is still reported for one more
    // frame.
    std::erase_if(touches, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (Touch& t : touches) {
        t.phase = Touch::Phase::Stationary;
        t.delta = {0, 0};
    }
    for (long long id : liftedAfterBegan)
        if (Touch* touch = FindTouch(id)) touch->phase = Touch::Phase::Ended;
    liftedAfterBegan.clear();
}

void SdlInputTranslator::EndFrame(Input& input) { input.SetTouches(touches); }

void SdlInputTranslator::Translate(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: TranslateKey(event, input); break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: TranslateMouse(event, input); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: TranslateFinger(event, input); break;
        default: break;
    }
}

void SdlInputTranslator::TranslateKey(const SDL_Event& event, Input& input) {
    // Auto-repeat sends more key-downs for a key already held; only the first counts.
    if (event.key.repeat) return;
    const KeyName name = SDL_GetKeyName(event.key.keysym.sym);
    if (name.empty()) return;
    if (event.type == SDL_KEYDOWN) {
        heldKeys.insert(name);
        input.KeyDown(name);
    } else {
        heldKeys.erase(name);
        input.KeyUp(name);
    }
}

void SdlInputTranslator::TranslateMouse(const SDL_Event& event, Input& input) {
    // Every finger press also arrives as a made-up mouse event; the finger event already counted.
    if (event.type == SDL_MOUSEWHEEL) {
        if (event.wheel.which != SDL_TOUCH_MOUSEID) input.MouseWheel(event.wheel.preciseY);
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        // Window coordinates become pixels: with a 1280 wide window on a 2560 pixel drawable the
        // scale is 2, so x = 100 becomes 200.
        const Vec2 position = Vec2(event.motion.x, event.motion.y) * windowToPixels;
        const Vec2 delta = Vec2(event.motion.xrel, event.motion.yrel) * windowToPixels;
        input.MouseMoved(position, delta);
        if (relativeMouse) return;
        input.AddPointerEvent({PointerEvent::Kind::Move, kMousePointer, position});
        if (mouseActsAsTouch && heldButtons[0]) FingerMoved(kMousePointer, position, delta);
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    const int button = EngineButton(event.button.button);
    // Buttons without an engine number stop here, since -1 must not index heldButtons.
    if (button < 0) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    const Vec2 position = Vec2(event.button.x, event.button.y) * windowToPixels;
    heldButtons[button] = down;
    // Brings the position up to the click with a zero delta, so that a click adds no movement.
    if (!relativeMouse) input.MouseMoved(position, {0, 0});
    input.MouseButton(button, down);
    // While the mouse looks around, its clicks are the game's (firing), not presses on the UI.
    if (button != 0 || relativeMouse) return;
    input.AddPointerEvent({down ? PointerEvent::Kind::Press : PointerEvent::Kind::Release, kMousePointer, position});
    if (!mouseActsAsTouch) return;
    if (down) FingerDown(kMousePointer, position);
    else FingerUp(kMousePointer, position);
}

void SdlInputTranslator::TranslateFinger(const SDL_Event& event, Input& input) {
    const auto& f = event.tfinger;
    // SDL gives finger positions as fractions of the window: (0.25, 0.5) on a 1280x720 drawable is
    // pixel (320, 360).
    const Vec2 position = Vec2(f.x, f.y) * drawableSize;
    const long long id = f.fingerId;
    switch (event.type) {
        case SDL_FINGERDOWN:
            FingerDown(id, position);
            input.AddPointerEvent({PointerEvent::Kind::Press, id, position});
            break;
        case SDL_FINGERMOTION:
            FingerMoved(id, position, Vec2(f.dx, f.dy) * drawableSize);
            input.AddPointerEvent({PointerEvent::Kind::Move, id, position});
            break;
        // Translate sends only the three finger events here, so this is the lift.
        default:
            FingerUp(id, position);
            input.AddPointerEvent({PointerEvent::Kind::Release, id, position});
            break;
    }
}

Touch* SdlInputTranslator::FindTouch(long long id) {
    auto found = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    return found == touches.end() ? nullptr : &*found;
}

void SdlInputTranslator::FingerDown(long long id, Vec2 position) {
    // A finger id can come down again in the frame of its own short tap. The pending end has to
    // go, or the next BeginFrame would end the new touch while it is still held.
    std::erase(liftedAfterBegan, id);
    if (Touch* old = FindTouch(id)) *old = Touch{id, position, {0, 0}, Touch::Phase::Began};
    else touches.push_back(Touch{id, position, {0, 0}, Touch::Phase::Began});
}

void SdlInputTranslator::FingerMoved(long long id, Vec2 position, Vec2 delta) {
    Touch* touch = FindTouch(id);
    if (!touch || touch->phase == Touch::Phase::Ended) return;
    touch->position = position;
    // Deltas add up over the frame: moves of 3 and 4 pixels report 7. BeginFrame sets them back to
    // zero.
    touch->delta += delta;
    // Began outlasts movement in the same frame, so the start of a touch is not hidden by it.
    if (touch->phase != Touch::Phase::Began) touch->phase = Touch::Phase::Moved;
}

void SdlInputTranslator::FingerUp(long long id, Vec2 position) {
    Touch* touch = FindTouch(id);
    if (!touch) return;
    touch->position = position;
    // A tap shorter than a frame still shows as Began in this frame, then Ended in the next.
    if (touch->phase == Touch::Phase::Began) liftedAfterBegan.push_back(id);
    else touch->phase = Touch::Phase::Ended;
}

void SdlInputTranslator::ReleaseAll(Input& input) {
    for (const KeyName& key : heldKeys) input.KeyUp(key);
    heldKeys.clear();
    for (int b = 0; b < 3; ++b) {
        if (heldButtons[b]) input.MouseButton(b, false);
        heldButtons[b] = false;
    }
    for (Touch& t : touches) {
        // A touch already marked Ended got its release earlier. The others are released where they
        // were last seen, and stay listed as Ended until the next BeginFrame.
        if (t.phase != Touch::Phase::Ended)
            input.AddPointerEvent({PointerEvent::Kind::Release, t.fingerId, t.position});
        t.phase = Touch::Phase::Ended;
    }
    liftedAfterBegan.clear();
}

}  // namespace tusk
