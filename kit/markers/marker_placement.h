// MarkerPlacement: where a target's marker goes on screen, or the edge arrow that points toward it.
#pragma once

#include "engine/core/math.h"

namespace tusk {

enum class EdgeArrow { None, Left, Right, Up, Down };

struct MarkerPlacement {
    Vec2 position{0, 0};  // pixels from the top-left
    EdgeArrow arrow = EdgeArrow::None;  // None: the target is in view and the marker sits over it

    // `screenPoint` is the camera's projection (pixels, z the distance in front; negative behind).
    // A point in front and at least `margin` pixels inside the screen keeps its place; any other
    // point is pulled along the line from the screen's centre onto the rectangle `margin` inside the
    // edges, with an arrow pointing out across the edge it lands on. A point behind the camera is
    // mirrored through the centre first, so the arrow points the way to turn.
    static MarkerPlacement For(const Vec3& screenPoint, Vec2 screenSize, float margin);
};

}  // namespace tusk
