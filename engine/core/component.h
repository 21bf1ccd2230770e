// Component: behaviour attached to a scene object. The engine calls it in a fixed order (see engine.h).
#pragma once

#include "engine/core/handle_table.h"
#include "engine/core/routine.h"

namespace tusk {

class Collider;
class Engine;
class GameObject;
class Transform;

class Component : public Referenceable {
public:
    Component() = default;
    virtual ~Component() = default;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool IsEnabled() const { return enabled; }
    // A disabled component gets no per-frame calls; its routines run on (they end with the object).
    void SetEnabled(bool enable);
    bool IsActiveAndEnabled() const;
    // Its object is being destroyed this frame.
    bool IsDying() const { return dying; }

    // Runs the routine to its first wait at once; it ends with this component's object.
    RoutineHandle StartRoutine(Routine routine);
    // Ends the routine (if still running) and empties the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Calls `method` once after `gameSeconds` of game time, unless the object goes away first.
    template <class T>
    RoutineHandle Invoke(void (T::*method)(), float gameSeconds) {
        return StartRoutine(InvokeAfter(static_cast<T*>(this), method, gameSeconds));
    }

protected:
    // Lifecycle, in the order the engine calls it:
    //   Awake      once, when the component is created (scene objects: when the scene is built)
    //   OnEnable   each time it becomes enabled on an object active in the hierarchy
    //   Start      once, in the first frame it is active and enabled, before its first Update
    //   FixedUpdate, Update, LateUpdate   every physics step / frame while active and enabled
    //   OnDisable  each time it stops being active and enabled (also before OnDestroy)
    //   OnDestroy  once, when its object is destroyed (end of frame, or with its scene)
    // Trigger callbacks run inside the physics step, on both objects' components.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class GameObject;
    friend class Engine;

    template <class T>
    static Routine InvokeAfter(T* self, void (T::*method)(), float gameSeconds) {
        co_await WaitForSeconds{gameSeconds};
        (self->*method)();
    }

    // Delivers OnEnable/OnDisable when "active and enabled" changed.
    void RefreshEnabledState();

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool enableDelivered = false;  // OnEnable was the last of OnEnable/OnDisable delivered
    bool started = false;
    bool startQueued = false;
    bool dying = false;  // its object is being destroyed this frame
};

}  // namespace tusk
