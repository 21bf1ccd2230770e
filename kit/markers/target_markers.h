// TargetMarkers: a marker over every live target, and an arrow at the screen's edge for those out of view.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "kit/markers/marker_placement.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Camera;
class GameObject;

// Sits on a UI object that fills its canvas. A live target is an active object tagged `targetTag`.
// The two kinds differ in shape as well as colour: a ring over a target in view, a stepped triangle
// pointing across the edge for one out of view. Switched off, every marker hides and the targets are
// no longer looked for; switched on again, they are back the same frame.
class TargetMarkers : public Component {
public:
    static void Describe(ComponentTypeBuilder<TargetMarkers>& type);

    std::string targetTag = "Flesh";
    Ref<Camera> viewCamera;  // empty: the camera that draws
    float heightAbove = 1.0f;  // metres above the target's origin
    float markerSize = 30;     // canvas units
    float arrowSize = 36;
    float edgeMargin = 48;     // canvas units kept between an arrow and the screen's edge
    Color markerColor{0.95f, 0.25f, 0.2f, 0.9f};
    Color arrowColor{1.0f, 0.78f, 0.1f, 0.95f};
    // With the player's colour-blind-safe setting: a filled star instead of the ring, and a yellow and a
    // sky blue that every kind of colour vision tells apart from each other and from grass and earth.
    Color safeMarkerColor{0.94f, 0.89f, 0.26f, 0.95f};
    Color safeArrowColor{0.34f, 0.71f, 0.91f, 0.95f};

    void SetMarkersOn(bool on);
    bool AreMarkersOn() const { return on; }
    // Whether the markers are drawn in their colour-blind-safe style (the settings' choice, read each frame).
    bool IsColourBlindSafe() const { return colourBlindSafe; }

    // This frame's placements, one per live target (empty while off).
    const std::vector<MarkerPlacement>& Placements() const { return placements; }

protected:
    void LateUpdate() override;

private:
    struct Marker {
        Ref<GameObject> root;
        Ref<GameObject> ring;
        Ref<GameObject> arrow;
        EdgeArrow shownArrow = EdgeArrow::None;
    };

    void Place();
    Marker& MarkerAt(size_t index);
    Marker MakeMarker(size_t index);
    void Show(Marker& marker, const MarkerPlacement& placement, float pixelsPerUnit, Vec2 origin);
    void HideFrom(size_t first);
    void FollowStyleSetting();
    void Style(Marker& marker) const;

    bool on = true;
    bool colourBlindSafe = false;
    std::vector<Marker> markers;
    std::vector<MarkerPlacement> placements;
};

}  // namespace tusk
