// RenderScene: a window with the UI system and the renderer, scenes made in code, frames read back.
#pragma once

#include <string>

#include "engine/render/camera.h"
#include "engine/render/captured_image.h"
#include "engine/render/model_part.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/platform/windowed_engine.h"

namespace tusk {

class RenderScene : public WindowedEngine {
public:
    explicit RenderScene(const WindowOptions& options = TestWindow());

    // A camera at `position` looking along -Z, and the scene's sky settings.
    Camera* AddCamera(Vec3 position = {0, 0, 0}, float fieldOfView = 60);
    RenderSettings* AddSettings(const std::string& look = "day");
    ModelPart* AddPart(PartShape shape, Vec3 position, Vec3 size, Color color);
    // A canvas at one unit per pixel of the 320 x 240 test window.
    GameObject* Canvas();
    // A UI object at a fixed place on the canvas (top-left corner, size), with a RectTransform.
    GameObject* AddUi(const std::string& name, Vec2 corner, Vec2 size, GameObject* parent = nullptr);

    // Runs a frame, then reads back what it drew.
    CapturedImage Shot();

    Renderer* renderer = nullptr;
    std::string rendererError;

private:
    GameObject* canvas = nullptr;
};

// Channels 0..1 compared with a tolerance of about two steps of 8-bit colour.
bool Near(const Color& a, const Color& b, float tolerance = 2.5f / 255);
float Luma(const Color& c);

}  // namespace tusk

// A window but no renderer is a failure: the renderer must work wherever a window opens.
#define TUSK_REQUIRE_RENDERER(scene)                                 \
    TUSK_REQUIRE_WINDOW(scene);                                      \
    ASSERT_NE((scene).renderer, nullptr) << (scene).rendererError
