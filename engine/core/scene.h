// Scene: owns its root objects (and through them everything in it). Released whole on unload.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/result.h"

namespace tusk {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }

    // A new object under `parent` (a root when nullptr). Objects made while the scene is being built
    // wake (Awake, OnEnable) together when the build has succeeded; later ones wake at once.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Same, but the caller wakes it with Engine::Wake once its fields are set (templates).
    GameObject* CreateSleepingObject(std::string name, GameObject* parent = nullptr);

    bool IsLive() const { return live; }

private:
    friend class Engine;
    friend class GameObject;

    std::unique_ptr<GameObject> Detach(GameObject& root);
    void Adopt(std::unique_ptr<GameObject> root);

    Engine& engine;
    std::string name;
    int buildIndex;
    std::vector<std::unique_ptr<GameObject>> roots;
    bool live = false;
};

// Fills a fresh scene; on error nothing of it is woken and the scene is dropped.
using SceneBuilder = std::function<Result<void>(Scene&)>;

}  // namespace tusk
