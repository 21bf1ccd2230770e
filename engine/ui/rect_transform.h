// RectTransform: where a UI object sits inside its parent's rectangle, in canvas units.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// UI space follows the screen: (0, 0) is the top-left corner of the parent and y grows downward,
// so anchor (0, 0) pins to the parent's top-left and a positive anchoredPosition.y moves down.
//
// The anchors pick two points of the parent rect (fractions of its size); the rect spans them
// plus sizeDelta, and its pivot sits at anchoredPosition from the point the anchors and the pivot
// pick together. Equal anchors give a fixed-size rect; anchors (0,0)-(1,1) stretch with the parent.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Sets the anchors, pivot, position and size in one go (code-built UI).
    void Set(Vec2 newAnchorMin, Vec2 newAnchorMax, Vec2 newPivot, Vec2 position, Vec2 size);

    // The rect inside `parent` (pixels) when one canvas unit is `pixelsPerUnit` pixels;
    // the object's local scale then grows or shrinks it about its pivot.
    ScreenRect PlaceIn(const ScreenRect& parent, Vec2 pixelsPerUnit) const;

    // This object's rect on screen now, through its parents up to its canvas; empty when it is
    // not under a canvas. The UI system lays whole trees out at once; this is for single queries.
    ScreenRect GetScreenRect() const;

    static void Describe(ComponentTypeBuilder<RectTransform>& type);
};

}  // namespace tusk
