// Engine: the single context of a running game — time, scenes, objects, routines, systems — and the frame.
//
// One frame, in this order (game code relies on it):
//   1. input's per-frame state is cleared; systems' PollEvents: platform events into input, then
//      UI presses and their handlers
//   2. notifications posted by services from other threads
//   3. fixed steps: while the scaled time holds a whole physics step, FixedUpdate then systems' FixedStep
//      (physics and trigger callbacks), at most Time::maximumFixedStepsPerFrame steps
//   4. Start for every component that became active and enabled and has not started
//   5. Update on every started, active and enabled component in creation order (scene order);
//      then systems' AfterUpdate. Components created during this frame's Update wait for the next frame.
//   6. routines and delayed calls whose wait has passed
//   7. LateUpdate
//   8. requested destruction, then a requested scene load (old scene released whole, survivors stay)
//   9. systems' Render
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/time.h"

namespace tusk {

// Progress of a scene load by build index: done once the new scene is woken, or once the load
// has failed (then `failed` is set and the old scene stays).
struct AsyncSceneLoad {
    bool isDone = false;
    bool failed = false;
    float progress = 0;
};

class Engine {
public:
    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine now running; there is one at a time.
    static Engine& Current();
    // The engine now running, or nullptr when none is (code that may also run outside a game).
    static Engine* Running();

    Time time;
    Input input;
    // Drawable size in pixels; the platform keeps it current (headless: as set).
    struct Screen {
        int width = 1280;
        int height = 720;
    } screen;

    void Frame();
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Systems take part in the frame in the order they were added.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& added = *system;
        systems.push_back(std::move(system));
        return added;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems)
            if (auto* match = dynamic_cast<T*>(s.get())) return match;
        return nullptr;
    }

    // Scenes
    void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return sceneBuilders.contains(name); }
    std::optional<std::string> SceneNameForBuildIndex(int buildIndex) const;
    // The scene with the lowest build index (the one a player starts in), if any has one.
    std::optional<std::string> FirstSceneInBuild() const;
    // Replaces the active scene at the end of this frame.
    void LoadScene(const std::string& name);
    std::shared_ptr<const AsyncSceneLoad> LoadSceneAsync(int buildIndex);
    // Replaces the active scene now (start-up, tests). Outside a frame only.
    Result<void> OpenScene(const std::string& name);
    Scene& ActiveScene() { return *activeScene; }
    // Moves a root object (with its children) to the scene that survives every load.
    void DontDestroyOnLoad(GameObject& object);
    Scene& SurvivorScene() { return *survivors; }

    // Objects
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Spawns a copy of `source` into the active scene (or under `parent`), placed in world space.
    GameObject* Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // Destroyed at the end of this frame (with its children), or after `gameSeconds` of game time.
    void Destroy(GameObject* object);
    void Destroy(GameObject* object, float gameSeconds);
    GameObject* FindWithTag(std::string_view tag);
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    int CountActiveWithTag(std::string_view tag);
    GameObject* Find(std::string_view name, bool includeInactive = false);
    // Every object of the survivor scene and the active scene, parents before children.
    void ForEachObject(const std::function<void(GameObject&)>& visit);

    RoutineScheduler& Routines() { return routines; }

    // Any thread: runs `task` on the main thread in phase 2 of the next frame.
    void Post(std::function<void()> task);

    // Awake for every component below `root`, then OnEnable where active (built scenes, templates).
    // Nothing while its scene is not live: being built (it wakes whole later) or being released.
    void Wake(GameObject& root);

private:
    friend class GameObject;
    friend class Component;

    struct TimedDestroy {
        Ref<GameObject> object;
        double atGameTime;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncSceneLoad> progress;
    };

    void AdvanceClocks();
    void RunPosted();
    void RunFixedSteps();
    void StartPending();
    void RunDestruction();
    void RunSceneLoad();
    Result<void> ReplaceScene(const std::string& name);
    void SendDestroyCallbacks(GameObject& object);
    // Wake for several trees at once: a built scene's Awakes all come before its first OnEnable.
    void WakeTrees(const std::vector<GameObject*>& roots);
    void Register(Component& component);
    void QueueStart(Component& component);

    Clock& clock;
    double lastClockSeconds = 0;
    double fixedAccumulator = 0;
    bool quitRequested = false;

    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::unordered_map<std::string, std::pair<int, SceneBuilder>> sceneBuilders;
    std::unique_ptr<Scene> survivors;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<PendingLoad> pendingLoad;

    // Every live component in creation order; the order of Update and LateUpdate.
    std::vector<Component*> components;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<TimedDestroy> timedDestroys;
    RoutineScheduler routines;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
};

}  // namespace tusk
