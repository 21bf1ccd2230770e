// UiSystem: pointer captures from press to release, automation clicks, and the draw list.
#include "engine/ui/ui_system.h"

#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/detail/ui_tree.h"
#include "engine/ui/ui_overlay.h"

namespace tusk {
namespace {

// Turns pointer events into clicks on controls and builds the list of items the renderer draws.
// The captures list links the two: Press adds an entry, Move updates whether the pointer is still
// over the control, Release marks the entry, and the next Dispatch removes it. Drawing reads the
// same entries through IsPressed to pick a control's tint. Press, Move and Release build a fresh
// UiTree when they need a hit test, so a handler's changes to the UI count for the next event.
constexpr long long kMousePointerId = -1;

// The control a press on `hit` reaches, if it accepts presses there.
Selectable* UsableControl(const UiTree& tree, const UiNode* hit) {
    if (!hit) return nullptr;
    Selectable* control = UiTree::ControlFor(*hit->object);
    if (!control) return nullptr;
    // The control's own node decides, not that of the graphic that was hit, which may be a child.
    // A control without a node in the tree takes no press.
    const UiNode* node = tree.Find(control->GetGameObject());
    return node && control->AcceptsPressAt(*node) ? control : nullptr;
}

}  // namespace

void UiSystem::PollEvents(Engine& frameEngine) {
    // A copy: handlers may queue more input while we walk it.
    const std::vector<PointerEvent> events = frameEngine.input.PointerEvents();
    Dispatch(events);
}

void UiSystem::Dispatch(const std::vector<PointerEvent>& events) {
    // Released captures go here rather than in Release, so IsPointerCaptured still reports them
    // until the next call. An empty event list clears them too, so this has to run even when
    // nothing happened.
    std::erase_if(captures, [](const Capture& c) { return c.released; });
    for (const PointerEvent& event : events) {
        switch (event.kind) {
            case PointerEvent::Kind::Press: Press(event); break;
            case PointerEvent::Kind::Move: Move(event); break;
            case PointerEvent::Kind::Release: Release(event); break;
        }
    }
}

void UiSystem::Press(const PointerEvent& event) {
    if (event.pointerId == kMousePointerId) mousePoint = event.position;
    // A press without a release before it: the old one is forgotten.
    std::erase_if(captures, [&](const Capture& c) { return c.pointerId == event.pointerId; });
    const Vec2 screenSize(engine.screen.width, engine.screen.height);
    // Walked backwards because BuildDrawList appends overlays in the order added: the last one is
    // drawn on top and must get the press first.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        if (!(*it)->CoversPoint(event.position, screenSize)) continue;
        captures.push_back({.pointerId = event.pointerId, .control = {}});  // swallowed: the game sees it taken
        (*it)->PressOverlay(event.position, screenSize);
        // Leaving at once means the iterator is not used after PressOverlay, so an overlay may
        // remove itself there.
        return;
    }
    const UiTree tree = UiTree::Build(engine);
    const UiNode* hit = tree.HitTest(event.position);
    // No capture is stored, so the pointer is not reported as taken.
    if (!hit) return;
    Capture capture;
    capture.pointerId = event.pointerId;
    // This may be null, for a panel or a control that refuses presses. The capture is stored all
    // the same, which is what swallows the press.
    capture.control = UsableControl(tree, hit);
    captures.push_back(capture);
}

void UiSystem::Move(const PointerEvent& event) {
    if (event.pointerId == kMousePointerId) mousePoint = event.position;
    Capture* capture = Held(event.pointerId);
    if (!capture || !capture->control) return;
    const UiTree tree = UiTree::Build(engine);
    // Sliding off the control clears the flag and sliding back sets it again. It affects only the
    // pressed look, since Release makes its own hit test.
    capture->over = UsableControl(tree, tree.HitTest(event.position)) == capture->control.Get();
}

void UiSystem::Release(const PointerEvent& event) {
    Capture* capture = Held(event.pointerId);
    if (!capture) return;
    // Marked before the click, and the control is read out first: a handler may change captures,
    // so the capture pointer must not be used after Click.
    capture->released = true;
    Selectable* control = capture->control.Get();
    if (!control) return;
    const UiTree tree = UiTree::Build(engine);
    // UsableControl checks acceptance again, so a control that was disabled while held is not
    // clicked.
    if (UsableControl(tree, tree.HitTest(event.position)) == control) control->Click();
}

UiSystem::Capture* UiSystem::Held(long long pointerId) {
    // Skipping released entries means a second Release for the same pointer finds nothing and
    // cannot click twice.
    for (Capture& c : captures)
        if (c.pointerId == pointerId && !c.released) return &c;
    return nullptr;
}

bool UiSystem::PointerOverUi(Vec2 screenPoint) const {
    return OverlayAt(screenPoint) || UiTree::Build(engine).HitTest(screenPoint);
}

bool UiSystem::OverlayAt(Vec2 point) const {
    const Vec2 screenSize(engine.screen.width, engine.screen.height);
    for (const UiOverlay* overlay : overlays)
        if (overlay->CoversPoint(point, screenSize)) return true;
    return false;
}

void UiSystem::AddOverlay(UiOverlay& overlay) { overlays.push_back(&overlay); }

void UiSystem::RemoveOverlay(UiOverlay& overlay) { std::erase(overlays, &overlay); }

bool UiSystem::IsPointerCaptured(long long pointerId) const {
    // Unlike Held and IsPressed, this counts released captures as well.
    for (const Capture& c : captures)
        if (c.pointerId == pointerId) return true;
    return false;
}

bool UiSystem::IsPressed(const Selectable& control) const {
    for (const Capture& c : captures)
        if (!c.released && c.over && c.control.Get() == &control) return true;
    return false;
}

const Selectable* UiSystem::HoveredControl(const UiTree& tree) const {
    if (!mousePoint || engine.input.IsOwned()) return nullptr;
    return UsableControl(tree, tree.HitTest(*mousePoint));
}

bool UiSystem::Click(GameObject& target, std::string* whyNot) {
    auto refuse = [&](const char* reason) {
        if (whyNot) *whyNot = "\"" + target.name + "\" " + reason;
        return false;
    };
    // The checks run in this order and the first that fails supplies the reason.
    if (engine.input.IsOwned()) return refuse("is covered: something else takes the input");
    if (!target.ActiveInHierarchy()) return refuse("is inactive");
    Selectable* control = target.GetComponent<Selectable>();
    if (!control || !control->IsEnabled()) return refuse("has no button");
    const std::optional<UiNode> node = UiTree::Locate(target, engine.screen);
    if (!node) return refuse("is not on a shown canvas");
    // No hit test is made, so another graphic lying on top does not refuse the click.
    if (!control->AcceptsPressAt(*node)) return refuse("is not interactable");
    control->Click();
    return true;
}

UiDrawList UiSystem::BuildDrawList() const {
    const UiTree tree = UiTree::Build(engine);
    UiDrawList list;
    // Only a starting size: a slider adds two items, and overlays add their own.
    list.reserve(tree.Nodes().size());
    AppendDrawItems(tree, list);
    const Vec2 screenSize(engine.screen.width, engine.screen.height);
    for (const UiOverlay* overlay : overlays) overlay->AppendOverlay(screenSize, list);
    return list;
}

void UiSystem::AppendDrawItems(const UiTree& tree, UiDrawList& out) const {
    // Controls tint their target image by state, wherever that image sits.
    std::unordered_map<const Image*, Color> tints;
    const Selectable* hovered = HoveredControl(tree);
    // Tints need a pass of their own, because a target image may come earlier in the node order
    // than the control that tints it. If two controls share an image, the later one wins.
    for (const UiNode& node : tree.Nodes()) {
        const Selectable* control = node.object->GetComponent<Selectable>();
        if (!control || !control->IsEnabled()) continue;
        if (const Image* image = control->TargetImage())
            tints[image] = control->StateColor(control->AcceptsPressAt(node), IsPressed(*control), control == hovered);
    }

    for (const UiNode& node : tree.Nodes()) {
        const GameObject& object = *node.object;
        const Image* image = object.GetComponent<Image>();
        if (image && image->IsEnabled() && !tree.IsHidden(*image)) {
            auto tint = tints.find(image);
            out.push_back(image->MakeDrawItem(node, tint == tints.end() ? Color{} : tint->second));
        }
        const Slider* slider = object.GetComponent<Slider>();
        if (slider && slider->IsEnabled()) {
            const UiNode* track = slider->fillRect ? tree.Find(slider->fillRect->GetGameObject()) : nullptr;
            slider->AppendDrawItems(node, track ? track->rect : node.rect, out);
        }
        const Text* text = object.GetComponent<Text>();
        if (text && text->IsEnabled()) out.push_back(text->MakeDrawItem(node));
    }
}

}  // namespace tusk
