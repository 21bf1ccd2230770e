// Canvas: the root of a UI tree, drawn over the world and scaled from its reference resolution to the screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// Its rect is the whole screen. Objects under it with RectTransforms are its UI; an object without
// one fills its parent's rect. A canvas under another canvas is an ordinary part of the outer tree.
// Disabling the component hides the whole tree.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    // On, the reference rect always fits the screen: a screen narrower than the reference's aspect
    // (portrait, 4:3) scales with its width, a wider one with its height, so corner-anchored UI stays
    // inside and apart at any size. Off, matchWidthOrHeight picks the blend.
    bool matchByAspect = true;
    // 0 scales with the screen width, 1 with its height; between, a geometric blend of the two.
    float matchWidthOrHeight = 0.5f;
    // Canvases with a higher order are drawn over, and take presses before, lower ones.
    int sortOrder = 0;

    // Pixels per canvas unit on a screen of this size.
    float ScaleFor(int screenWidth, int screenHeight) const;

    static void Describe(ComponentTypeBuilder<Canvas>& type);
};

}  // namespace tusk
