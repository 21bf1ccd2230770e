// FirstPersonControls: mouse, keyboard and the touch overlay into the player's body, look and guns.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class PlayerBody;
class PlayerLook;
class TouchOverlay;
class WeaponManager;

// Desktop: W A S D move (Left Shift runs), the mouse looks, the left button fires, the right button
// toggles the scope, R reloads, Q or the wheel takes the next gun, Escape raises onPause (the game
// pauses). Touch: the overlay's stick, look area and fire button; its other buttons are bound in
// content. While the game is paused (game speed 0) nothing moves and the mouse is let go; while a panel
// covers the middle of the screen the mouse is let go too, so its buttons can be pressed. The view turns
// only while it is the one on screen (not during a cut-scene's or the bullet's camera).
// Put it before the body on the player's object: components update in order, so this frame's
// input then moves this frame's body.
class FirstPersonControls : public Component {
public:
    static void Describe(ComponentTypeBuilder<FirstPersonControls>& type);

    Ref<PlayerBody> body;
    Ref<PlayerLook> look;
    Ref<WeaponManager> weapons;
    Ref<TouchOverlay> touchOverlay;  // optional; counts only while shown
    // Whether playing captures the mouse (hidden cursor, movement only) on a windowed platform.
    bool captureMouse = true;

    Event<> onPause;
    // Raises onPause, as Escape does (for an on-screen pause button).
    void RequestPause() { onPause.Invoke(); }

protected:
    void OnDisable() override;
    void Update() override;

private:
    void Steer(bool playing);
    void Aim(bool playing, bool mouseLooks, bool capturedBefore);
    bool ViewShown(const PlayerLook& view);
    void Shoot(bool playing, bool mouseLooks);
    void CaptureMouse(bool capture);
    bool MouseOverUi() const;
    bool PanelAcrossView() const;
};

}  // namespace tusk
