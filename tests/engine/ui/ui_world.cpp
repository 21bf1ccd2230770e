// UiWorld: the engine, the canvas and frames with pointer input.
#include "tests/engine/ui/ui_world.h"

#include <memory>

namespace tusk {

// Sets up a headless UI for tests. The constructor adds the pointer feed and the UI system to the
// engine and creates one canvas; the builders place objects below it, and a frame carries queued
// pointer events into the engine. Clock and engine are declared before the references into them,
// so they exist when those are bound.
UiWorld::UiWorld(int screenWidth, int screenHeight)
    : feed(engine.AddSystem(std::make_unique<PointerFeed>())),
      ui(engine.AddSystem(std::make_unique<UiSystem>(engine))),
      canvasObject(engine.CreateObject("Canvas")),
      canvas(canvasObject->AddComponent<Canvas>()) {
    engine.screen = {screenWidth, screenHeight};
}

GameObject* UiWorld::AddBox(const std::string& name, Vec2 corner, Vec2 size, GameObject* parent) {
    GameObject* object = engine.CreateObject(name, parent ? parent : canvasObject);
    object->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, corner, size);
    return object;
}

GameObject* UiWorld::AddImage(const std::string& name, Vec2 corner, Vec2 size, GameObject* parent) {
    GameObject* object = AddBox(name, corner, size, parent);
    object->AddComponent<Image>();
    return object;
}

Button* UiWorld::AddButton(const std::string& name, Vec2 corner, Vec2 size, int& clicks, GameObject* parent) {
    Button* button = AddImage(name, corner, size, parent)->AddComponent<Button>();
    // The listener holds a reference, so the counter must outlive every click on this button.
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
}

void UiWorld::Frame(std::vector<PointerEvent> events) {
    // Queued before the engine runs, because PollEvents drains the queue during the frame.
    feed.queued = std::move(events);
    clock.Advance(1.0 / 60);
    engine.Frame();
}

}  // namespace tusk
