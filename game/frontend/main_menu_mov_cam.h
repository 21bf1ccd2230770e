// MainMenuMovCam: turns the menu camera (or whatever it sits on) left and right by a one-finger drag or a mouse drag.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// Only horizontal travel turns, about the world's vertical axis, with no limit and no inertia. A drag
// to the right turns the object's front to its right.
class MainMenuMovCam : public Component {
public:
    static void Describe(ComponentTypeBuilder<MainMenuMovCam>& type);

    float sensitivity = 2;             // degrees per pixel of travel per second of frame time (scaled)
    Vec2 lastTouchPosition{0, 0};      // pixels: where the finger (or the mouse) was last frame

protected:
    void LateUpdate() override;

private:
    // A press begins a drag at `position`; a move turns by its travel since the stored position.
    void Drag(bool began, bool moved, Vec2 position);
};

}  // namespace tusk
