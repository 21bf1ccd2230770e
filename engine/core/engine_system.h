// EngineSystem: a module (input, UI, physics, animation, renderer) that takes part in fixed phases of the frame.
#pragma once

namespace tusk {

class Engine;
class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Phase 1: platform events into input state; UI presses and their handlers.
    virtual void PollEvents(Engine&) {}
    // Phase 3, after the components' FixedUpdate: one physics step of `stepSeconds` game seconds.
    virtual void FixedStep(Engine&, float /*stepSeconds*/) {}
    // Between Update and the routine pass: crowds, animators, timelines.
    virtual void AfterUpdate(Engine&) {}
    // Phase 9: draw and present.
    virtual void Render(Engine&) {}
    // Around a scene replacement; `scene` is the one going or the one just woken.
    virtual void SceneUnloading(Engine&, Scene&) {}
    virtual void SceneLoaded(Engine&, Scene&) {}
};

}  // namespace tusk
