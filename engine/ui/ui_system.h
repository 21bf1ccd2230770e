// UiSystem: delivers pointer presses to buttons and toggles, and describes the UI for the renderer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_draw_list.h"

namespace tusk {

class Engine;
class GameObject;
class Selectable;
class UiOverlay;
class UiTree;

// Add it after the platform system, whose PollEvents fills the frame's pointer events.
//
// A press goes to the top-most graphic that takes presses under the point. The control on that
// graphic or its nearest ancestor, if it accepts presses, becomes pressed; releasing that pointer
// over the same control clicks it, and the handlers run there and then. A press on any other UI
// graphic (a panel) is swallowed, so the game behind does not see it.
class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : engine(engine) {}

    void PollEvents(Engine& engine) override;
    // What PollEvents does with the frame's pointer events, in order.
    void Dispatch(const std::vector<PointerEvent>& events);

    // A graphic that takes presses lies under the point.
    bool PointerOverUi(Vec2 screenPoint) const;
    // The pointer's current press (or its release this frame) was taken by the UI.
    bool IsPointerCaptured(long long pointerId) const;

    // Clicks the Button or Toggle on `target` for automation, as a completed press would, wherever it
    // lies on screen. False, with `whyNot` set, when it could not take a press:
    // "\"Next\" is inactive", "... has no button", "... is not on a shown canvas", "... is not interactable".
    bool Click(GameObject& target, std::string* whyNot = nullptr);

    // Back to front: per object its image, then its slider bar, then its text; see UiTree for order.
    // Overlays come last, over everything, in the order they were added.
    UiDrawList BuildDrawList() const;

    // An overlay takes part until removed; it sees a press before any UI graphic does.
    void AddOverlay(UiOverlay& overlay);
    void RemoveOverlay(UiOverlay& overlay);

private:
    struct Capture {
        long long pointerId = 0;
        Ref<Selectable> control;  // empty when the press was swallowed by a panel
        bool over = true;         // the pointer is still over the control
        bool released = false;    // kept until the next dispatch so the game still sees it as taken
    };

    void Press(const PointerEvent& event);
    void Move(const PointerEvent& event);
    void Release(const PointerEvent& event);
    Capture* Held(long long pointerId);
    // The control a press at `point` would reach if it accepts presses, else nullptr.
    Selectable* UsableControlAt(const UiTree& tree, Vec2 point) const;
    bool IsPressed(const Selectable& control) const;
    // The control the mouse rests over, when the mouse has been seen over the window.
    const Selectable* HoveredControl(const UiTree& tree) const;
    void AppendDrawItems(const UiTree& tree, UiDrawList& out) const;

    bool OverlayAt(Vec2 point) const;

    Engine& engine;
    std::vector<Capture> captures;
    // Fingers do not hover; only the mouse's last place counts.
    std::optional<Vec2> mousePoint;
    std::vector<UiOverlay*> overlays;
};

}  // namespace tusk
