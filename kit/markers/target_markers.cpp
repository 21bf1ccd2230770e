// TargetMarkers: finding the targets, projecting them and laying out their markers.
#include "kit/markers/target_markers.h"

#include <algorithm>
#include <cmath>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kit/markers/screen_extent.h"
#include "kit/settings/player_settings.h"

namespace tusk {
namespace {

// Keeps one marker on screen for each active object with the target tag: a mark above it while it
// is in view, an arrow at the edge otherwise. Each LateUpdate first follows the colour setting,
// then Place sets the fade, computes all placements and hands them in order to a pool of marker
// objects. Markers are reused and the surplus hidden, so a pool entry belongs to no particular
// target. Placements are in screen pixels, and Show converts them to canvas units.
RectTransform& FixedRect(GameObject& object, Vec2 corner, Vec2 size) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = object.AddComponent<RectTransform>();
    rect->Set({0, 0}, {0, 0}, {0, 0}, corner, size);
    return *rect;
}

Image& Paint(GameObject& object, Color color, const char* icon) {
    Image* image = object.AddComponent<Image>();
    image->color = color;
    image->icon = icon;
    // The markers are drawn over the view and must not take presses meant for what lies beneath.
    image->raycastTarget = false;
    return *image;
}

// Whether a square of `half` around `centre` meets the extent's box.
bool Overlaps(const ScreenExtent& extent, Vec2 centre, float half) {
    // The comparisons are strict: a square that just touches the box does not overlap it.
    return centre.x + half > extent.min.x && centre.x - half < extent.max.x && centre.y + half > extent.min.y &&
           centre.y - half < extent.max.y;
}

const char* PointerIcon(EdgeArrow arrow) {
    switch (arrow) {
        case EdgeArrow::Left: return "pointer_left";
        case EdgeArrow::Right: return "pointer_right";
        case EdgeArrow::Up: return "pointer_up";
        case EdgeArrow::Down: return "pointer_down";
        case EdgeArrow::None: break;
    }
    return "";
}

}  // namespace

void TargetMarkers::Describe(ComponentTypeBuilder<TargetMarkers>& type) {
    type.Field("targetTag", &TargetMarkers::targetTag)
        .Field("viewCamera", &TargetMarkers::viewCamera)
        .Field("heightAbove", &TargetMarkers::heightAbove)
        .Field("markerSize", &TargetMarkers::markerSize)
        .Field("markerGap", &TargetMarkers::markerGap)
        .Field("arrowSize", &TargetMarkers::arrowSize)
        .Field("edgeMargin", &TargetMarkers::edgeMargin)
        .Field("unscopedFieldOfView", &TargetMarkers::unscopedFieldOfView)
        .Field("fadedMagnification", &TargetMarkers::fadedMagnification)
        .Field("scopedOpacity", &TargetMarkers::scopedOpacity)
        .Field("markerColor", &TargetMarkers::markerColor)
        .Field("arrowColor", &TargetMarkers::arrowColor)
        .Field("safeMarkerColor", &TargetMarkers::safeMarkerColor)
        .Field("safeArrowColor", &TargetMarkers::safeArrowColor)
        .Method("SetMarkersOn", &TargetMarkers::SetMarkersOn);
}

// Turning on places the markers at once, without waiting for the next LateUpdate. Turning off also
// empties placements, so no stale positions remain.
void TargetMarkers::SetMarkersOn(bool turnOn) {
    on = turnOn;
    if (on) {
        Place();
    } else {
        placements.clear();
        HideFrom(0);
    }
}

void TargetMarkers::LateUpdate() {
    // Runs even while the markers are off, so they already have the right style when turned on
    // again.
    FollowStyleSetting();
    if (on) Place();
}

void TargetMarkers::FollowStyleSetting() {
    const PlayerSettings* settings = GetEngine().GetSystem<PlayerSettings>();
    const bool safe = settings && settings->Choices().display.colourBlindMarkers;
    // Restyles only on a change; markers made later get the current style from MakeMarker.
    if (safe == colourBlindSafe) return;
    colourBlindSafe = safe;
    for (Marker& marker : markers)
        if (marker.root && marker.mark && marker.arrow) Style(marker);
}

void TargetMarkers::Style(Marker& marker) const {
    Image* mark = marker.mark->GetComponent<Image>();
    mark->color = colourBlindSafe ? safeMarkerColor : markerColor;
    // The icon changes along with the colour, so the two styles differ in shape as well.
    mark->icon = colourBlindSafe ? "star" : "chevron_down";
    marker.arrow->GetComponent<Image>()->color = colourBlindSafe ? safeArrowColor : arrowColor;
}

void TargetMarkers::Place() {
    placements.clear();
    Engine& engine = GetEngine();
    Camera* camera = viewCamera ? viewCamera.Get() : Camera::Main(engine);
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const RectTransform* ownRect = GetGameObject().GetComponent<RectTransform>();
    // Without a camera nothing can be projected, and without a canvas there is no scale, so old
    // markers are hidden rather than left standing.
    if (!camera || !canvas) {
        HideFrom(0);
        return;
    }
    Fade(*camera);
    const Vec2 screen(static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height));
    const float pixelsPerUnit = canvas->ScaleFor(engine.screen.width, engine.screen.height);
    // The roots are placed relative to this object's own rectangle, whose corner Show subtracts;
    // with no rectangle the screen's corner serves.
    const ScreenRect area = ownRect ? ownRect->GetScreenRect() : ScreenRect{0, 0, screen.x, screen.y};
    for (GameObject* target : engine.FindGameObjectsWithTag(targetTag))
        if (target->ActiveInHierarchy()) placements.push_back(PlaceFor(*target, *camera, screen, pixelsPerUnit));
    for (size_t i = 0; i < placements.size(); ++i) Show(MarkerAt(i), placements[i], pixelsPerUnit, {area.x, area.y});
    // Hides the markers left over from a frame with more targets.
    HideFrom(placements.size());
}

MarkerPlacement TargetMarkers::PlaceFor(const GameObject& target, const Camera& camera, Vec2 screen,
                                        float pixelsPerUnit) const {
    const float margin = edgeMargin * pixelsPerUnit;
    const std::optional<ScreenExtent> extent = ScreenExtent::Of(target, camera, screen);
    // No parts, or a part reaching behind the camera: a single point above the target's position
    // stands in for the box.
    if (!extent) {
        const Vec3 above = target.GetTransform().Position() + Vec3(0, heightAbove, 0);
        return MarkerPlacement::For(camera.WorldToScreenPoint(above, screen), screen, margin);
    }
    // Whether the animal is in view is the animal's own centre's matter, not its marker's.
    MarkerPlacement placed = MarkerPlacement::For(Vec3(extent->Centre(), extent->nearestDepth), screen, margin);
    const bool inView = placed.arrow == EdgeArrow::None;
    // Half the drawn square in pixels, of the mark or the arrow, whichever will be shown.
    const float half = (inView ? markerSize : arrowSize) * pixelsPerUnit / 2;
    // Screen y grows downward, so subtracting lifts. With a box top at 200, gap 6, size 24 and
    // scale 2, half is 24 and the centre goes to 164, leaving 12 pixels clear. With a top at 30
    // the result would be -6, so it is held at 24, touching the screen's top.
    const float lifted = std::max(extent->min.y - markerGap * pixelsPerUnit - half, half);
    if (inView) {
        // Kept on the screen; only an animal at the very top edge can then meet its own marker.
        placed.position = {extent->Centre().x, lifted};
    } else if (Overlaps(*extent, placed.position, half)) {
        // Half in view at the edge: the arrow steps up over the part that shows.
        placed.position.y = lifted;
    }
    return placed;
}

// Opacity falls linearly from 1 unscoped to scopedOpacity at fadedMagnification. With
// fadedMagnification 4 and scopedOpacity 0.4, a magnification of 2.5 is half way and gives 0.7.
void TargetMarkers::Fade(const Camera& camera) {
    const PlayerSettings* settings = GetEngine().GetSystem<PlayerSettings>();
    // The player's chosen field of view, when there are settings, is the one that counts as
    // unscoped; the component's own field is the fallback.
    const float unscoped = settings ? settings->Look().fieldOfView : unscopedFieldOfView;
    // The scope's true magnification: how much wider a thing at the centre is drawn than unscoped.
    const float magnification = std::tan(glm::radians(unscoped) / 2) /
                                std::tan(glm::radians(std::max(camera.fieldOfView, 1.0f)) / 2);
    // Kept above zero for the division; a fadedMagnification of 1 or less makes the fade
    // practically a step.
    const float span = std::max(fadedMagnification - 1, 1e-3f);
    const float faded = std::clamp((magnification - 1) / span, 0.0f, 1.0f);
    opacity = 1 + (scopedOpacity - 1) * faded;
    CanvasGroup* group = GetGameObject().GetComponent<CanvasGroup>();
    if (!group) group = GetGameObject().AddComponent<CanvasGroup>();
    group->alpha = opacity;
    group->blocksRaycasts = false;
}

// The reference points into a vector that may grow on the next call, so use it before asking for
// another marker, as Place does.
TargetMarkers::Marker& TargetMarkers::MarkerAt(size_t index) {
    while (markers.size() <= index) markers.push_back(MakeMarker(markers.size()));
    Marker& marker = markers[index];
    // Markers are ours, but a scene change or a careless script may have removed one.
    if (!marker.root || !marker.mark || !marker.arrow) marker = MakeMarker(index);
    return marker;
}

TargetMarkers::Marker TargetMarkers::MakeMarker(size_t index) {
    Engine& engine = GetEngine();
    GameObject* root = engine.CreateObject("Marker " + std::to_string(index), &GetGameObject());
    // The root is a point of no size; the mark and the arrow are shifted by half their size to
    // centre on it.
    FixedRect(*root, {0, 0}, {0, 0});
    GameObject* mark = engine.CreateObject("Mark", root);
    FixedRect(*mark, {-markerSize / 2, -markerSize / 2}, {markerSize, markerSize});
    Paint(*mark, markerColor, "chevron_down");
    GameObject* arrow = engine.CreateObject("Arrow", root);
    FixedRect(*arrow, {-arrowSize / 2, -arrowSize / 2}, {arrowSize, arrowSize});
    // The icon stays empty until Show knows which edge the arrow points across.
    Paint(*arrow, arrowColor, "");
    Marker marker{root, mark, arrow};
    Style(marker);
    return marker;
}

void TargetMarkers::Show(Marker& marker, const MarkerPlacement& placement, float pixelsPerUnit, Vec2 origin) {
    marker.root->SetActive(true);
    // A position of (500, 300) with origin (100, 0) and scale 2 becomes (200, 150) in canvas
    // units.
    FixedRect(*marker.root, (placement.position - origin) / pixelsPerUnit, {0, 0});
    const bool inView = placement.arrow == EdgeArrow::None;
    // Both parts are set every time, because this marker may have served another target in the
    // last frame.
    marker.mark->SetActive(inView);
    marker.arrow->SetActive(!inView);
    if (!inView) marker.arrow->GetComponent<Image>()->icon = PointerIcon(placement.arrow);
}

// Hides without destroying, so MarkerAt can hand the same objects out again; 0 hides them all.
void TargetMarkers::HideFrom(size_t first) {
    for (size_t i = first; i < markers.size(); ++i)
        if (GameObject* root = markers[i].root.Get()) root->SetActive(false);
}

}  // namespace tusk
