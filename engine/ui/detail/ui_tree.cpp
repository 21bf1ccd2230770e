// UiTree: canvases found and laid out top-down, checkmarks resolved, presses hit-tested back from the top.
#include "engine/ui/detail/ui_tree.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace tusk {
namespace {

// Lays out UI objects as nodes in draw order and answers queries on them. Build collects the
// outermost canvases, sorts them, then walks each one depth first, every node starting from its
// parent's finished state. Locate repeats the same Root and Child steps along a single path, so
// both give the same rect. Hit testing reads the finished list backwards.
void ApplyGroup(UiNode& node) {
    const CanvasGroup* group = node.object->GetComponent<CanvasGroup>();
    if (!group || !group->IsEnabled()) return;
    // Clamping first means a group can only dim what it inherits: 0.5 under 0.5 gives 0.25, and 3
    // counts as 1.
    node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    node.interactable = node.interactable && group->interactable;
    node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
}

}  // namespace

UiNode UiTree::Root(GameObject& canvasObject, const Canvas& canvas, const Engine::Screen& screen) {
    UiNode node;
    node.object = &canvasObject;
    node.rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    const float scale = canvas.ScaleFor(screen.width, screen.height);
    node.pixelsPerUnit = {scale, scale};
    ApplyGroup(node);
    return node;
}

UiNode UiTree::Child(const UiNode& parent, GameObject& child) {
    // The copy carries down the group state, and also the rect and scale, which stay as they are
    // when the child has no RectTransform; its local scale is then ignored.
    UiNode node = parent;
    node.object = &child;
    if (const RectTransform* rect = child.GetComponent<RectTransform>()) {
        // PlaceIn applies the child's local scale itself, so it gets the parent's scale. With 1.5
        // pixels per unit and local scale 2, a 100-unit child is 300 pixels wide and its own
        // children use 3.
        node.rect = rect->PlaceIn(parent.rect, parent.pixelsPerUnit);
        const Vec3 scale = child.GetTransform().LocalScale();
        node.pixelsPerUnit = parent.pixelsPerUnit * Vec2(scale.x, scale.y);
    }
    ApplyGroup(node);
    return node;
}

void UiTree::FindCanvases(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        // The outermost canvas owns everything below it, nested canvases included.
        if (canvas->IsEnabled()) out.push_back(&object);
        // A disabled canvas ends the search too, so an enabled canvas nested under it is not
        // shown.
        return;
    }
    for (const auto& child : object.Children()) FindCanvases(*child, out);
}

UiTree UiTree::Build(Engine& engine) {
    std::vector<GameObject*> canvases;
    for (Scene* scene : {&engine.SurvivorScene(), &engine.ActiveScene()})
        for (const auto& root : scene->Roots()) FindCanvases(*root, canvases);
    // Stability keeps equal sortOrders in the order found, survivors first.
    std::stable_sort(canvases.begin(), canvases.end(), [](const GameObject* a, const GameObject* b) {
        return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
    });

    UiTree tree;
    for (GameObject* canvasObject : canvases) {
        const UiNode root = Root(*canvasObject, *canvasObject->GetComponent<Canvas>(), engine.screen);
        tree.Add(root);
        tree.AddChildren(root);
    }
    // Runs once all nodes exist, because a checkmark may belong to any object. Its node stays in
    // the list; only the image is marked hidden.
    for (const UiNode& node : tree.nodes) {
        const Toggle* toggle = node.object->GetComponent<Toggle>();
        if (toggle && !toggle->isOn && toggle->checkmark) tree.hidden.insert(toggle->checkmark.Get());
    }
    return tree;
}

void UiTree::Add(const UiNode& node) {
    // Stores an index, not a pointer, since growing the vector moves the nodes. It must be taken
    // before the push.
    indexOf[node.object] = nodes.size();
    nodes.push_back(node);
}

void UiTree::AddChildren(const UiNode& parent) {
    for (const auto& child : parent.object->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        // A local copy, so the reference passed down the recursion survives the vector's growth.
        const UiNode node = Child(parent, *child);
        Add(node);
        AddChildren(node);
    }
}

std::optional<UiNode> UiTree::Locate(GameObject& object, const Engine::Screen& screen) {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    std::vector<GameObject*> path;  // from `object` up to its outermost canvas
    size_t canvasAt = 0;
    const Canvas* canvas = nullptr;
    for (GameObject* o = &object; o; o = o->Parent()) {
        path.push_back(o);
        if (const Canvas* found = o->GetComponent<Canvas>()) {
            // Overwritten at each canvas on the way up, which leaves the outermost one, as in
            // FindCanvases.
            canvas = found;
            canvasAt = path.size() - 1;
        }
    }
    if (!canvas || !canvas->IsEnabled()) return std::nullopt;
    UiNode node = Root(*path[canvasAt], *canvas, screen);
    // Goes from just below the canvas down to the object. For a path of label, panel, canvas,
    // canvasAt is 2 and the loop places index 1, then 0; for the canvas itself it does not run.
    for (size_t i = canvasAt; i-- > 0;) node = Child(node, *path[i]);
    return node;
}

const UiNode* UiTree::Find(const GameObject& object) const {
    auto found = indexOf.find(&object);
    return found == indexOf.end() ? nullptr : &nodes[found->second];
}

bool UiTree::TakesPresses(const UiNode& node) const {
    // Only blocksRaycasts matters here; a node that is not interactable still takes the press and
    // covers what lies behind.
    if (!node.blocksRaycasts) return false;
    const Image* image = node.object->GetComponent<Image>();
    if (image && image->IsEnabled() && image->raycastTarget && !IsHidden(*image)) return true;
    const Text* text = node.object->GetComponent<Text>();
    return text && text->IsEnabled() && text->raycastTarget;
}

// The first match from the back of the list is the one drawn last. The pointer refers into this
// tree's nodes and must not outlive them.
const UiNode* UiTree::HitTest(Vec2 point) const {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->rect.Contains(point) && TakesPresses(*it)) return &*it;
    return nullptr;
}

Selectable* UiTree::ControlFor(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        Selectable* control = o->GetComponent<Selectable>();
        // A disabled control is passed over, so the press can reach an enabled one further up.
        if (control && control->IsEnabled()) return control;
    }
    return nullptr;
}

}  // namespace tusk
