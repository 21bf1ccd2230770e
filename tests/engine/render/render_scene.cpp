// RenderScene.
#include "tests/engine/render/render_scene.h"

#include <cmath>
#include <memory>

#include "engine/ui/rect_transform.h"

namespace tusk {

// Leaves `renderer` null when no window opens or creation fails; only a failed creation fills
// `rendererError`, which TUSK_REQUIRE_RENDERER prints. Run that macro before using `renderer`.
RenderScene::RenderScene(const WindowOptions& options) : WindowedEngine(options) {
    if (!HasWindow()) return;
    engine.AddSystem(std::make_unique<UiSystem>(engine));
    auto created = Renderer::Create(engine, *platform);
    if (!created) {
        rendererError = created.ErrorMessage();
        return;
    }
    // The engine takes over the renderer; the pointer kept here only borrows it.
    renderer = &engine.AddSystem(std::move(created.Value()));
}

Camera* RenderScene::AddCamera(Vec3 position, float fieldOfView) {
    GameObject* object = engine.CreateObject("Camera");
    object->GetTransform().SetPosition(position);
    Camera* camera = object->AddComponent<Camera>();
    camera->fieldOfView = fieldOfView;
    return camera;
}

RenderSettings* RenderScene::AddSettings(const std::string& look) {
    auto* settings = engine.CreateObject("Settings")->AddComponent<RenderSettings>();
    settings->skyLook = look;
    return settings;
}

ModelPart* RenderScene::AddPart(PartShape shape, Vec3 position, Vec3 size, Color color) {
    GameObject* object = engine.CreateObject("Part");
    object->GetTransform().SetPosition(position);
    auto* part = object->AddComponent<ModelPart>();
    part->shape = shape;
    part->size = size;
    part->color = color;
    return part;
}

GameObject* RenderScene::Canvas() {
    if (!canvas) {
        canvas = engine.CreateObject("Canvas");
        // The `tusk::` is needed because a plain `Canvas` here names this method, not the
        // component.
        canvas->AddComponent<tusk::Canvas>()->referenceResolution = {320, 240};
    }
    return canvas;
}

GameObject* RenderScene::AddUi(const std::string& name, Vec2 corner, Vec2 size, GameObject* parent) {
    GameObject* object = engine.CreateObject(name, parent ? parent : Canvas());
    // Zero anchors and pivot pin the object to its parent's top-left corner, so `corner` is
    // measured from `parent` when one is given.
    object->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, corner, size);
    return object;
}

// A failed capture is not reported here: the caller gets a default CapturedImage.
CapturedImage RenderScene::Shot() {
    Frame();
    auto image = renderer->Capture();
    return image.Ok() ? std::move(image.Value()) : CapturedImage{};
}

// Alpha is ignored. The limit is inclusive and applies to each channel separately, not to their
// sum.
bool Near(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The weights sum to 1, so white gives 1 and thresholds can be read as shares of full brightness.
float Luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace tusk
