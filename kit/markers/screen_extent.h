// ScreenExtent: the box a target's model covers on screen, so its marker can float clear of it.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace tusk {

class Camera;
class GameObject;

struct ScreenExtent {
    Vec2 min{0, 0};  // pixels from the top-left
    Vec2 max{0, 0};
    float nearestDepth = 0;  // metres in front of the camera, of the nearest corner

    Vec2 Centre() const { return (min + max) * 0.5f; }

    // The box around every corner of every active model part under `target`. Empty when the target
    // shows no parts, or when a part reaches behind the camera (its projection would fold over).
    static std::optional<ScreenExtent> Of(const GameObject& target, const Camera& camera, Vec2 screenSize);
};

}  // namespace tusk
