// WorldAnchoredRect: keeps a UI rect over a point in the world (a health bar over a soldier's head).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Camera;
class RectTransform;

// Sits on a Canvas object placed in the world, e.g. a child of a soldier above the head. Each LateUpdate
// it projects its own position (+ `worldOffset`) through the camera that draws and pins `rect` there:
// the rect's pivot lands on the point, and the rect grows a little when near and shrinks when far. When
// the point is behind the camera or off the screen the rect's object is hidden, so a bar never hangs at
// the screen's edge for a soldier out of view. The rect's anchors are ours: they are set to the canvas's
// top-left corner.
class WorldAnchoredRect : public Component {
public:
    static void Describe(ComponentTypeBuilder<WorldAnchoredRect>& type);

    Ref<RectTransform> rect;  // a rect of this canvas; empty: nothing is placed
    Ref<Camera> viewCamera;   // empty: the camera that draws
    Vec3 worldOffset{0, 0, 0};  // world axes, so it stays "above" however the owner turns
    // At this distance (metres) the rect has its own size; nearer or farther it scales as
    // referenceDistance / distance, kept within minScale..maxScale so far bars stay readable.
    float referenceDistance = 20;
    float minScale = 0.6f;
    float maxScale = 1.3f;

    // Whether the rect was shown by the last placement.
    bool IsShown() const { return shown; }

protected:
    void LateUpdate() override;

private:
    void Place();

    bool shown = false;
};

}  // namespace tusk
