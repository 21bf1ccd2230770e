// UiTree: every shown canvas laid out at one moment, its objects in draw order, with hit testing.
#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/detail/ui_node.h"

namespace tusk {

class Canvas;
class Image;
class Selectable;

// Draw order, back to front: canvases by sortOrder (ties in scene order, survivors first), and
// inside a canvas parents before children, earlier siblings before later ones. Only objects active
// in the hierarchy under an enabled canvas are in it. Build a fresh one whenever the UI may have
// changed; it holds raw pointers and lives no longer than the call that built it.
class UiTree {
public:
    static UiTree Build(Engine& engine);
    // The node of `object` laid out through its parents alone, or nothing when it is not shown.
    static std::optional<UiNode> Locate(GameObject& object, const Engine::Screen& screen);

    const std::vector<UiNode>& Nodes() const { return nodes; }
    const UiNode* Find(const GameObject& object) const;
    // The top-most node under `point` whose object has a graphic that takes presses, or nullptr.
    const UiNode* HitTest(Vec2 point) const;
    // The control a press on `object` goes to: the enabled Selectable on it or its nearest ancestor.
    static Selectable* ControlFor(const GameObject& object);
    // Hidden images: the checkmarks of toggles that are off.
    bool IsHidden(const Image& image) const { return hidden.contains(&image); }

private:
    static UiNode Root(GameObject& canvasObject, const Canvas& canvas, const Engine::Screen& screen);
    static UiNode Child(const UiNode& parent, GameObject& child);
    static void FindCanvases(GameObject& object, std::vector<GameObject*>& out);
    void Add(const UiNode& node);
    void AddChildren(const UiNode& parent);
    bool TakesPresses(const UiNode& node) const;

    std::vector<UiNode> nodes;
    std::unordered_map<const GameObject*, size_t> indexOf;
    std::unordered_set<const Image*> hidden;
};

}  // namespace tusk
