// UiWorld: a headless engine with a canvas and the UI system, and pointer input delivered through frames.
#pragma once

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace tusk {

// Hands queued pointer events to the frame's input, as the platform backend would.
class PointerFeed : public EngineSystem {
public:
    std::vector<PointerEvent> queued;
    void PollEvents(Engine& engine) override {
        for (const PointerEvent& event : queued) engine.input.AddPointerEvent(event);
        queued.clear();
    }
};

// The canvas has the 1280x720 reference, so at the default screen one canvas unit is one pixel.
class UiWorld {
public:
    explicit UiWorld(int screenWidth = 1280, int screenHeight = 720);

    // An object under `parent` (the canvas by default) whose top-left corner and size are fixed, in canvas units.
    GameObject* AddBox(const std::string& name, Vec2 corner, Vec2 size, GameObject* parent = nullptr);
    GameObject* AddImage(const std::string& name, Vec2 corner, Vec2 size, GameObject* parent = nullptr);
    // An image with a button that counts its clicks in `clicks`.
    Button* AddButton(const std::string& name, Vec2 corner, Vec2 size, int& clicks, GameObject* parent = nullptr);

    // One frame each, with these pointer events.
    void Press(Vec2 point, long long pointerId = -1) { Frame({{PointerEvent::Kind::Press, pointerId, point}}); }
    void Move(Vec2 point, long long pointerId = -1) { Frame({{PointerEvent::Kind::Move, pointerId, point}}); }
    void Release(Vec2 point, long long pointerId = -1) { Frame({{PointerEvent::Kind::Release, pointerId, point}}); }
    void Tap(Vec2 point) {
        Press(point);
        Release(point);
    }
    void Frame(std::vector<PointerEvent> events = {});

    ManualClock clock;
    Engine engine{clock};
    PointerFeed& feed;
    UiSystem& ui;
    GameObject* canvasObject;
    Canvas* canvas;
};

}  // namespace tusk
