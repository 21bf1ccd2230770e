// Template: a recipe for an object tree that can be spawned into a scene any number of times.
#pragma once

#include <string>

#include "engine/core/result.h"

namespace tusk {

class GameObject;
class Scene;

class Template {
public:
    virtual ~Template() = default;
    virtual const std::string& Name() const = 0;
    // Builds a sleeping copy (see Scene::CreateSleepingObject); the engine places and wakes it.
    virtual Result<GameObject*> Build(Scene& scene, GameObject* parent) const = 0;
};

}  // namespace tusk
