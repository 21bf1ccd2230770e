// Scene: root objects and their creation.
#include "engine/core/scene.h"

#include "engine/core/engine.h"

namespace tusk {

// Objects form a tree held by unique_ptr: roots belong to the scene, others to their parent, and
// callers get plain pointers that own nothing. CreateObject builds on CreateSleepingObject and
// adds the awake flag, while Detach and Adopt hand over a root with its subtree.
Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine(engine), name(std::move(name)), buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::CreateSleepingObject(std::string objectName, GameObject* parent) {
    auto object = std::make_unique<GameObject>(engine, *this, std::move(objectName));
    GameObject* created = object.get();
    if (parent) {
        created->parent = parent;
        // The parent's scene wins over the one this was called on.
        created->scene = parent->scene;
        parent->children.push_back(std::move(object));
    } else {
        roots.push_back(std::move(object));
    }
    // A self-active child of an inactive parent starts inactive.
    created->activeInHierarchy = created->activeSelf && (!parent || parent->activeInHierarchy);
    return created;
}

GameObject* Scene::CreateObject(std::string objectName, GameObject* parent) {
    GameObject* created = CreateSleepingObject(std::move(objectName), parent);
    // Nothing to call yet: components added later wake as they are attached.
    created->awake = live && (!parent || parent->awake);
    return created;
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& root) {
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == &root) {
            // Moved out first, so the erase drops an empty slot and not the object.
            std::unique_ptr<GameObject> detached = std::move(*it);
            roots.erase(it);
            return detached;
        }
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
    root->parent = nullptr;
    root->SetSceneRecursive(*this);
    roots.push_back(std::move(root));
}

}  // namespace tusk
