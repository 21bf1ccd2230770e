// GameObject: hierarchy, activation and components.
#include "engine/core/game_object.h"

#include <cassert>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace tusk {

// Keeps the object tree and passes activation down it. An object owns its components and children,
// while `parent` and `scene` are plain pointers back. `activeInHierarchy` caches the object's own
// switch combined with its parent's; SetActive and SetParent both end in RefreshActiveState, which
// updates it and lets components deliver their callbacks. Until the engine marks an object awake,
// these changes happen silently.
GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : name(std::move(name)), engine(engine), scene(&scene) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    RefreshActiveState();
}

void GameObject::RefreshActiveState() {
    const bool nowActive = activeSelf && (!parent || parent->activeInHierarchy);
    // Children depend on this object only through the cached flag, so an unchanged value ends the
    // walk. Under an inactive parent, SetActive(true) stops here.
    if (nowActive == activeInHierarchy) return;
    activeInHierarchy = nowActive;
    if (awake) {
        // Index loops throughout: callbacks may add components or children.
        for (size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            if (!nowActive) engine.Routines().StopAllOf(&c);
            c.RefreshEnabledState();
        }
    }
    for (size_t i = 0; i < children.size(); ++i) children[i]->RefreshActiveState();
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    for (GameObject* p = newParent; p; p = p->parent) assert(p != this && "parenting an object under itself");

    const Vec3 worldPosition = transform.Position();
    const Quat worldRotation = transform.Rotation();

    // Holds ownership between the old place and the new one; erasing the list entry without it
    // would free this object.
    std::unique_ptr<GameObject> self;
    if (parent) {
        auto& siblings = parent->children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == this) {
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
    } else {
        self = scene->Detach(*this);
    }
    parent = newParent;
    if (newParent) {
        if (newParent->scene != scene) SetSceneRecursive(*newParent->scene);
        newParent->children.push_back(std::move(self));
    } else {
        scene->Adopt(std::move(self));
    }
    if (keepWorldPose) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
    }
    RefreshActiveState();
}

void GameObject::SetSceneRecursive(Scene& newScene) {
    scene = &newScene;
    for (auto& child : children) child->SetSceneRecursive(newScene);
}

// Tries every child that matches the first name. For "arm/hand", when the first "arm" has no
// "hand", a later sibling named "arm" is searched too.
GameObject* GameObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& child : children) {
        if (child->name != first) continue;
        if (slash == std::string_view::npos) return child.get();
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* GameObject::Root() {
    GameObject* root = this;
    while (root->parent) root = root->parent;
    return root;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.gameObject = this;
    components.push_back(std::move(component));
    // On an object still asleep the component just waits in the list until WakeTrees registers it.
    if (awake) engine.Register(attached);
    return &attached;
}

}  // namespace tusk
