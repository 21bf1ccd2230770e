// WorldAnchoredRect: projecting the anchor and pinning the rect.
#include "kit/markers/world_anchored_rect.h"

#include <algorithm>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "kit/markers/marker_placement.h"

namespace tusk {
namespace {

// The top-left pixel of the rect the placed one sits in: the screen's, unless a parent rect is between.
Vec2 ParentCorner(const RectTransform& placed) {
    const GameObject* parent = placed.GetGameObject().Parent();
    // A rect whose parent object has no RectTransform counts as sitting at pixel (0, 0), so its
    // placement stays in plain screen pixels.
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!parentRect) return {0, 0};
    const ScreenRect area = parentRect->GetScreenRect();
    return {area.x, area.y};
}

}  // namespace

void WorldAnchoredRect::Describe(ComponentTypeBuilder<WorldAnchoredRect>& type) {
    type.Field("rect", &WorldAnchoredRect::rect)
        .Field("viewCamera", &WorldAnchoredRect::viewCamera)
        .Field("worldOffset", &WorldAnchoredRect::worldOffset)
        .Field("referenceDistance", &WorldAnchoredRect::referenceDistance)
        .Field("minScale", &WorldAnchoredRect::minScale)
        .Field("maxScale", &WorldAnchoredRect::maxScale);
}

// Runs after the frame's Update calls, so the rect follows where the owner has moved to in this
// frame, not the last.
void WorldAnchoredRect::LateUpdate() { Place(); }

void WorldAnchoredRect::Place() {
    RectTransform* placed = rect.Get();
    // An empty `rect` leaves before `shown` is touched, so IsShown keeps its previous answer.
    if (!placed) return;
    Engine& engine = GetEngine();
    const Camera* camera = viewCamera ? viewCamera.Get() : Camera::Main(engine);
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const Vec2 screen(static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height));
    // Cleared before the checks, so a missing camera or canvas falls through to SetActive below
    // and hides the rect.
    shown = false;
    if (camera && canvas) {
        const Vec3 anchor = GetTransform().Position() + worldOffset;
        const Vec3 projected = camera->WorldToScreenPoint(anchor, screen);
        // With no margin the marker rule's "in view" is exactly: in front and on the screen.
        const MarkerPlacement placement = MarkerPlacement::For(projected, screen, 0);
        // An arrow means the point is off the screen or behind the camera; the placement's
        // position is then not used.
        shown = placement.arrow == EdgeArrow::None;
        if (shown) {
            const float pixelsPerUnit = canvas->ScaleFor(engine.screen.width, engine.screen.height);
            placed->anchorMin = {0, 0};
            placed->anchorMax = {0, 0};
            // Screen pixels become canvas units measured from the parent's corner: a point at
            // (960, 540) with the parent at (100, 40) and 2 pixels per unit gives (430, 250).
            placed->anchoredPosition = (placement.position - ParentCorner(*placed)) / pixelsPerUnit;
            // The floor keeps the division below finite when the point is almost at the camera.
            const float distance = std::max(projected.z, 0.01f);
            // With the default fields, 16 m gives 20 / 16 = 1.25, while 40 m gives 0.5 and is
            // raised to 0.6, and 10 m gives 2 and is cut to 1.3.
            const float scale = std::clamp(referenceDistance / distance, minScale, maxScale);
            placed->GetTransform().SetLocalScale({scale, scale, 1});
        }
    }
    placed->GetGameObject().SetActive(shown);
}

}  // namespace tusk
