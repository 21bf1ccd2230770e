// TargetMarkers: finding the targets, projecting them and laying out their markers.
#include "kit/markers/target_markers.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kit/settings/player_settings.h"

namespace tusk {
namespace {

constexpr int kArrowSteps = 3;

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
    image->raycastTarget = false;
    return *image;
}

// The stepped triangle's bar `step` (0 is the widest, at the base) inside a box of `size`.
void PlaceArrowStep(GameObject& bar, EdgeArrow arrow, int step, float size) {
    const float cell = size / kArrowSteps;
    const float length = size * static_cast<float>(kArrowSteps - step) / kArrowSteps;
    const float across = (size - length) / 2;
    const float along = cell * static_cast<float>(step);
    switch (arrow) {
        case EdgeArrow::Right: FixedRect(bar, {along, across}, {cell, length}); break;
        case EdgeArrow::Left: FixedRect(bar, {size - along - cell, across}, {cell, length}); break;
        case EdgeArrow::Down: FixedRect(bar, {across, along}, {length, cell}); break;
        case EdgeArrow::Up: FixedRect(bar, {across, size - along - cell}, {length, cell}); break;
        case EdgeArrow::None: break;
    }
}

}  // namespace

void TargetMarkers::Describe(ComponentTypeBuilder<TargetMarkers>& type) {
    type.Field("targetTag", &TargetMarkers::targetTag)
        .Field("viewCamera", &TargetMarkers::viewCamera)
        .Field("heightAbove", &TargetMarkers::heightAbove)
        .Field("markerSize", &TargetMarkers::markerSize)
        .Field("arrowSize", &TargetMarkers::arrowSize)
        .Field("edgeMargin", &TargetMarkers::edgeMargin)
        .Field("markerColor", &TargetMarkers::markerColor)
        .Field("arrowColor", &TargetMarkers::arrowColor)
        .Field("safeMarkerColor", &TargetMarkers::safeMarkerColor)
        .Field("safeArrowColor", &TargetMarkers::safeArrowColor)
        .Method("SetMarkersOn", &TargetMarkers::SetMarkersOn);
}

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
    FollowStyleSetting();
    if (on) Place();
}

void TargetMarkers::FollowStyleSetting() {
    const PlayerSettings* settings = GetEngine().GetSystem<PlayerSettings>();
    const bool safe = settings && settings->Choices().display.colourBlindMarkers;
    if (safe == colourBlindSafe) return;
    colourBlindSafe = safe;
    for (Marker& marker : markers)
        if (marker.root && marker.ring && marker.arrow) Style(marker);
}

void TargetMarkers::Style(Marker& marker) const {
    Image* ring = marker.ring->GetComponent<Image>();
    ring->color = colourBlindSafe ? safeMarkerColor : markerColor;
    ring->icon = colourBlindSafe ? "star" : "ring";
    for (const auto& step : marker.arrow->Children())
        if (Image* bar = step->GetComponent<Image>()) bar->color = colourBlindSafe ? safeArrowColor : arrowColor;
}

void TargetMarkers::Place() {
    placements.clear();
    Engine& engine = GetEngine();
    Camera* camera = viewCamera ? viewCamera.Get() : Camera::Main(engine);
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const RectTransform* ownRect = GetGameObject().GetComponent<RectTransform>();
    if (!camera || !canvas) {
        HideFrom(0);
        return;
    }
    const Vec2 screen(static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height));
    const float pixelsPerUnit = canvas->ScaleFor(engine.screen.width, engine.screen.height);
    const ScreenRect area = ownRect ? ownRect->GetScreenRect() : ScreenRect{0, 0, screen.x, screen.y};
    for (GameObject* target : engine.FindGameObjectsWithTag(targetTag)) {
        if (!target->ActiveInHierarchy()) continue;
        const Vec3 above = target->GetTransform().Position() + Vec3(0, heightAbove, 0);
        placements.push_back(MarkerPlacement::For(camera->WorldToScreenPoint(above, screen), screen,
                                                  edgeMargin * pixelsPerUnit));
    }
    for (size_t i = 0; i < placements.size(); ++i) Show(MarkerAt(i), placements[i], pixelsPerUnit, {area.x, area.y});
    HideFrom(placements.size());
}

TargetMarkers::Marker& TargetMarkers::MarkerAt(size_t index) {
    while (markers.size() <= index) markers.push_back(MakeMarker(markers.size()));
    Marker& marker = markers[index];
    // Markers are ours, but a scene change or a careless script may have removed one.
    if (!marker.root || !marker.ring || !marker.arrow) marker = MakeMarker(index);
    return marker;
}

TargetMarkers::Marker TargetMarkers::MakeMarker(size_t index) {
    Engine& engine = GetEngine();
    GameObject* root = engine.CreateObject("Marker " + std::to_string(index), &GetGameObject());
    FixedRect(*root, {0, 0}, {0, 0});
    GameObject* ring = engine.CreateObject("Ring", root);
    FixedRect(*ring, {-markerSize / 2, -markerSize / 2}, {markerSize, markerSize});
    Paint(*ring, markerColor, "ring").cornerRadius = markerSize / 2;
    GameObject* arrow = engine.CreateObject("Arrow", root);
    FixedRect(*arrow, {-arrowSize / 2, -arrowSize / 2}, {arrowSize, arrowSize});
    for (int step = 0; step < kArrowSteps; ++step) {
        GameObject* bar = engine.CreateObject("Step " + std::to_string(step), arrow);
        FixedRect(*bar, {0, 0}, {0, 0});
        Paint(*bar, arrowColor, "");
    }
    Marker marker{root, ring, arrow, EdgeArrow::None};
    Style(marker);
    return marker;
}

void TargetMarkers::Show(Marker& marker, const MarkerPlacement& placement, float pixelsPerUnit, Vec2 origin) {
    marker.root->SetActive(true);
    FixedRect(*marker.root, (placement.position - origin) / pixelsPerUnit, {0, 0});
    const bool inView = placement.arrow == EdgeArrow::None;
    marker.ring->SetActive(inView);
    marker.arrow->SetActive(!inView);
    if (inView || placement.arrow == marker.shownArrow) return;
    marker.shownArrow = placement.arrow;
    const auto& steps = marker.arrow->Children();
    for (int step = 0; step < kArrowSteps && step < static_cast<int>(steps.size()); ++step)
        PlaceArrowStep(*steps[static_cast<size_t>(step)], placement.arrow, step, arrowSize);
}

void TargetMarkers::HideFrom(size_t first) {
    for (size_t i = first; i < markers.size(); ++i)
        if (GameObject* root = markers[i].root.Get()) root->SetActive(false);
}

}  // namespace tusk
