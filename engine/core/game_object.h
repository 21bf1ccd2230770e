// GameObject: a named scene object with a transform, components and child objects, all owned by it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace tusk {

class Engine;
class Scene;

class GameObject : public Referenceable {
public:
    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Engine& GetEngine() const { return engine; }
    Scene& GetScene() const { return *scene; }

    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every ancestor active; only such objects run.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    GameObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    // Moves this object under `newParent` (nullptr: a root of its scene), keeping its world pose.
    void SetParent(GameObject* newParent, bool keepWorldPose = true);
    // A descendant by path of names, "Panel/Button"; nullptr when there is none.
    GameObject* FindChild(std::string_view path) const;
    GameObject* Root();

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* match = dynamic_cast<T*>(c.get())) return match;
        return nullptr;
    }
    // On this object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent)
            if (T* match = o->GetComponent<T>()) return match;
        return nullptr;
    }
    // On this object or a descendant, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* match = GetComponent<T>()) return match;
        for (const auto& child : children)
            if (T* match = child->GetComponentInChildren<T>(includeInactive)) return match;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (const auto& c : components)
            if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
        for (const auto& child : children) child->GetComponentsInChildren<T>(out, includeInactive);
    }

    bool IsAwake() const { return awake; }
    bool IsDestroyRequested() const { return destroyRequested; }

private:
    friend class Engine;
    friend class Scene;

    // Recomputes activeInHierarchy below here and delivers the enable/disable callbacks.
    void RefreshActiveState();
    void SetSceneRecursive(Scene& newScene);

    Engine& engine;
    Scene* scene;
    Transform transform{*this};
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool awake = false;            // its components have had Awake; built objects wait for the whole build
    bool destroyRequested = false;
};

// Shows or hides a referenced object; one never set, or gone, is skipped, as optional scene objects are.
inline void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

// The entry at `index`, or an empty value when the index is outside the list: indexes read from the
// store or passed by buttons are not checked against the scene's lists, and one outside shows nothing.
template <class T>
T At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : T{};
}

}  // namespace tusk
