// MarkerPlacement: projecting onto the inner rectangle.
#include "kit/markers/marker_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tusk {

// Keeps a visible point where it is and moves any other onto the inner rectangle, choosing the
// arrow by the edge it meets first.
MarkerPlacement MarkerPlacement::For(const Vec3& screenPoint, Vec2 screenSize, float margin) {
    const Vec2 centre = screenSize * 0.5f;
    // At least 1, so a margin wider than half the screen cannot turn the scales below negative.
    const Vec2 half = glm::max(centre - Vec2(margin), Vec2(1));
    Vec2 offset = Vec2(screenPoint) - centre;
    const bool behind = screenPoint.z <= 0;
    const bool inside = std::abs(offset.x) <= half.x && std::abs(offset.y) <= half.y;
    if (!behind && inside) return {Vec2(screenPoint), EdgeArrow::None};

    if (behind) offset = -offset;
    // Straight behind: the way down is as good as any, and reads as "turn around".
    if (glm::length(offset) < 1e-3f) offset = Vec2(0, 1);
    // The smaller scale meets its edge first. On 800 x 600 with margin 50, half is (350, 250); an
    // offset of (700, 100) gives 0.5 and 2.5, so the point lands at (750, 350) with a Right arrow.
    const float scaleX = offset.x != 0 ? half.x / std::abs(offset.x) : std::numeric_limits<float>::infinity();
    const float scaleY = offset.y != 0 ? half.y / std::abs(offset.y) : std::numeric_limits<float>::infinity();
    MarkerPlacement placed;
    if (scaleX < scaleY) {
        placed.position = centre + offset * scaleX;
        placed.arrow = offset.x < 0 ? EdgeArrow::Left : EdgeArrow::Right;
    } else {
        placed.position = centre + offset * scaleY;
        placed.arrow = offset.y < 0 ? EdgeArrow::Up : EdgeArrow::Down;
    }
    return placed;
}

}  // namespace tusk
