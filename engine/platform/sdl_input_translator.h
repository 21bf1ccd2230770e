// SdlInputTranslator: SDL keyboard, mouse and finger events into the engine's Input state.
#pragma once

#include <unordered_set>
#include <vector>

#include "engine/core/input.h"

union SDL_Event;

namespace tusk {

class SdlInputTranslator {
public:
    // Window coordinates to drawable pixels, and the drawable size fingers are scaled to.
    void SetGeometry(Vec2 windowToPixels, Vec2 drawableSize);
    void SetRelativeMouse(bool relative) { relativeMouse = relative; }
    // The left mouse button also reports as one touch (finger id -1), for touch-only controls.
    void SetMouseActsAsTouch(bool acts) { mouseActsAsTouch = acts; }

    // Start of a frame: lifted fingers go, the others stand still until they move.
    void BeginFrame();
    void Translate(const SDL_Event& event, Input& input);
    // End of the event pass: the touches of this frame reach the input state.
    void EndFrame(Input& input);
    // Focus lost: every held key and button is let go, so nothing sticks down meanwhile.
    void ReleaseAll(Input& input);

private:
    void TranslateKey(const SDL_Event& event, Input& input);
    void TranslateMouse(const SDL_Event& event, Input& input);
    void TranslateFinger(const SDL_Event& event, Input& input);
    // The touch list; pointer events for the UI are added by the callers.
    void FingerDown(long long id, Vec2 position);
    void FingerMoved(long long id, Vec2 position, Vec2 delta);
    void FingerUp(long long id, Vec2 position);
    Touch* FindTouch(long long id);

    Vec2 windowToPixels{1, 1};
    Vec2 drawableSize{1280, 720};
    bool relativeMouse = false;
    bool mouseActsAsTouch = false;
    std::unordered_set<KeyName> heldKeys;
    bool heldButtons[3] = {};
    std::vector<Touch> touches;
    std::vector<long long> liftedAfterBegan;
};

}  // namespace tusk
