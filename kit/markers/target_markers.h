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
// The two kinds differ in shape as well as colour: a thin chevron hanging just above a target in view,
// clear of the animal so it never hides what the player aims at, and an arrowhead at the edge pointing
// across it for one out of view. Looking through a scope the markers fade, so they do not crowd the
// magnified animal. Switched off, every marker hides and the targets are no longer looked for;
// switched on again, they are back the same frame.
class TargetMarkers : public Component {
public:
    static void Describe(ComponentTypeBuilder<TargetMarkers>& type);

    std::string targetTag = "Flesh";
    Ref<Camera> viewCamera;  // empty: the camera that draws
    // A target with model parts gets its marker `markerGap` above the top of their box on screen; one
    // without parts gets it `heightAbove` metres above its origin.
    float heightAbove = 1.0f;
    float markerSize = 18;  // canvas units
    float markerGap = 6;
    float arrowSize = 30;
    float edgeMargin = 40;  // canvas units kept between an arrow and the screen's edge
    // The markers' opacity falls from 1 unscoped to `scopedOpacity` at `fadedMagnification` and beyond;
    // the magnification is that of the camera's view against the player's field of view
    // (`unscopedFieldOfView` without settings).
    float unscopedFieldOfView = 60;
    float fadedMagnification = 2.5f;
    float scopedOpacity = 0.2f;
    Color markerColor{0.95f, 0.25f, 0.2f, 0.9f};
    Color arrowColor{1.0f, 0.78f, 0.1f, 0.95f};
    // With the player's colour-blind-safe setting: a filled star instead of the chevron, and a yellow and a
    // sky blue that every kind of colour vision tells apart from each other and from grass and earth.
    Color safeMarkerColor{0.94f, 0.89f, 0.26f, 0.95f};
    Color safeArrowColor{0.34f, 0.71f, 0.91f, 0.95f};

    void SetMarkersOn(bool on);
    bool AreMarkersOn() const { return on; }
    // Whether the markers are drawn in their colour-blind-safe style (the settings' choice, read each frame).
    bool IsColourBlindSafe() const { return colourBlindSafe; }

    // This frame's placements, one per live target (empty while off).
    const std::vector<MarkerPlacement>& Placements() const { return placements; }
    // This frame's opacity of every marker (1 unless the view is magnified).
    float Opacity() const { return opacity; }

protected:
    void LateUpdate() override;

private:
    struct Marker {
        Ref<GameObject> root;
        Ref<GameObject> mark;  // over a target in view
        Ref<GameObject> arrow;
    };

    void Place();
    MarkerPlacement PlaceFor(const GameObject& target, const Camera& camera, Vec2 screen,
                             float pixelsPerUnit) const;
    void Fade(const Camera& camera);
    Marker& MarkerAt(size_t index);
    Marker MakeMarker(size_t index);
    void Show(Marker& marker, const MarkerPlacement& placement, float pixelsPerUnit, Vec2 origin);
    void HideFrom(size_t first);
    void FollowStyleSetting();
    void Style(Marker& marker) const;

    bool on = true;
    bool colourBlindSafe = false;
    float opacity = 1;
    std::vector<Marker> markers;
    std::vector<MarkerPlacement> placements;
};

}  // namespace tusk
