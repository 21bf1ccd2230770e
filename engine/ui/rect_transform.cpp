// RectTransform: placement of a rect inside its parent's.
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/ui/detail/ui_tree.h"

namespace tusk {

// Places a rect from its anchors, pivot, offset and size. PlaceIn does the arithmetic for one
// parent, and GetScreenRect has UiTree repeat it from the canvas down, so each call pays for the
// whole path.
void RectTransform::Set(Vec2 newAnchorMin, Vec2 newAnchorMax, Vec2 newPivot, Vec2 position, Vec2 size) {
    anchorMin = newAnchorMin;
    anchorMax = newAnchorMax;
    pivot = newPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

ScreenRect RectTransform::PlaceIn(const ScreenRect& parent, Vec2 pixelsPerUnit) const {
    const Vec2 origin{parent.x, parent.y};
    const Vec2 parentSize{parent.width, parent.height};
    const Vec2 lowCorner = origin + anchorMin * parentSize;
    const Vec2 highCorner = origin + anchorMax * parentSize;
    const Vec2 span = highCorner - lowCorner;
    // Offsets are in canvas units, so they are scaled to pixels; the anchor span already is in
    // pixels.
    const Vec2 pivotPoint = lowCorner + span * pivot + anchoredPosition * pixelsPerUnit;
    const Vec3 scale = GetTransform().LocalScale();
    // A sizeDelta more negative than the span gives size 0 instead of a flipped rect.
    const Vec2 size = glm::max(span + sizeDelta * pixelsPerUnit, Vec2(0, 0)) * Vec2(scale.x, scale.y);
    // Uses the scaled size, which keeps the pivot fixed. With anchors and pivot (1, 1) in a
    // 1920x1080 parent at 1.5 pixels per unit, position (-20, -20) and size 100x50 put the pivot
    // at (1890, 1050) and the corner at (1740, 975).
    const Vec2 corner = pivotPoint - pivot * size;
    return {corner.x, corner.y, size.x, size.y};
}

ScreenRect RectTransform::GetScreenRect() const {
    const std::optional<UiNode> node = UiTree::Locate(GetGameObject(), GetEngine().screen);
    return node ? node->rect : ScreenRect{};
}

void RectTransform::Describe(ComponentTypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace tusk
