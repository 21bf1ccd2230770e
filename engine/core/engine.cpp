// Engine: the frame in its phases, scene replacement, object destruction and look-ups.
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace tusk {
namespace {
// Runs the frame phase by phase and keeps the lists those phases work on. Scenes own the objects
// and objects own the components, while `components` holds plain pointers, so RunDestruction
// removes dying entries before it frees their memory. Starts, destruction, scene loads and posted
// tasks are queued when requested and handled at a set point later, which lets callbacks ask for
// them while a list is being walked. A component enters `components` through WakeTrees with its
// tree, or through Register when attached to an object already awake.
Engine* current = nullptr;
}

Engine::Engine(Clock& clock) : clock(clock), lastClockSeconds(clock.NowSeconds()) {
    assert(!current && "one engine at a time");
    current = this;
    survivors = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    survivors->live = true;
    activeScene = std::make_unique<Scene>(*this, "Empty", -1);
    activeScene->live = true;
}

Engine::~Engine() {
    // Objects go with callbacks, as at a scene unload; systems outlive them.
    for (Scene* scene : {activeScene.get(), survivors.get()}) {
        scene->live = false;
        for (auto& root : scene->roots) root->destroyRequested = true;
        for (auto& root : scene->roots) SendDestroyCallbacks(*root);
    }
    // Finds its routines by the owners' dying flags, so it has to run before the scenes free those
    // components.
    routines.StopAllOfDying();
    components.clear();
    activeScene.reset();
    survivors.reset();
    systems.clear();
    // Cleared last, so callbacks and destructors run above can still reach the engine through
    // Current().
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

Engine* Engine::Running() { return current; }

void Engine::Frame() {
    AdvanceClocks();
    input.BeginFrame();
    for (auto& s : systems) s->PollEvents(*this);
    RunPosted();
    RunFixedSteps();
    StartPending();

    const size_t count = components.size();  // later additions wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c->started && !c->dying && c->IsActiveAndEnabled()) c->Update();
    }
    for (auto& s : systems) s->AfterUpdate(*this);

    routines.ResumeDue(time);

    // The size is read afresh on each pass, yet a component added this frame is still skipped:
    // `started` is set in StartPending, which has already run.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->started && !c->dying && c->IsActiveAndEnabled()) c->LateUpdate();
    }

    RunDestruction();
    RunSceneLoad();
    for (auto& s : systems) s->Render(*this);
    ++time.frameCount;
}

void Engine::AdvanceClocks() {
    const double now = clock.NowSeconds();
    // A clock that is set back, as ManualClock::Set allows, gives a frame of zero length instead
    // of negative time.
    const double real = std::max(0.0, now - lastClockSeconds);
    lastClockSeconds = now;
    time.unscaledDeltaTime = static_cast<float>(real);
    time.unscaledTime += real;
    // A stall counts as at most maximumDeltaTime on the game clock; the real clock keeps the truth.
    const float scale = time.covered ? 0.0f : std::max(0.0f, time.timeScale);
    // The cap comes before the scale. With a maximum of 0.1 and a timeScale of 0.5, a 2 s stall
    // adds 0.05 s of game time; with a timeScale of 2 it adds 0.2 s.
    time.deltaTime = std::min(static_cast<float>(real), time.maximumDeltaTime) * scale;
    time.time += time.deltaTime;
}

void Engine::Post(std::function<void()> task) {
    std::lock_guard lock(postedMutex);
    posted.push_back(std::move(task));
}

// The tasks run after the lock is released, so a task may call Post itself without deadlocking.
// What it posts lands in the emptied list and waits for the next frame.
void Engine::RunPosted() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(postedMutex);
        tasks.swap(posted);
    }
    for (auto& task : tasks) task();
}

// Time short of a whole step stays in the accumulator for later frames. With a step of 0.25 and
// 0.625 s held, two steps run and 0.125 s is carried over.
void Engine::RunFixedSteps() {
    const float step = time.fixedDeltaTime;
    if (step <= 0) return;
    fixedAccumulator += time.deltaTime;
    int steps = 0;
    while (fixedAccumulator >= step && steps < time.maximumFixedStepsPerFrame) {
        const size_t count = components.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components[i];
            if (c->started && !c->dying && c->IsActiveAndEnabled()) c->FixedUpdate();
        }
        for (auto& s : systems) s->FixedStep(*this, step);
        fixedAccumulator -= step;
        ++steps;
    }
    // Past the cap the game falls behind rather than spiralling.
    if (fixedAccumulator >= step) fixedAccumulator = std::fmod(fixedAccumulator, static_cast<double>(step));
}

void Engine::QueueStart(Component& component) {
    // Keeps a component that is switched off and on several times before its Start down to one
    // queue entry.
    if (component.startQueued) return;
    component.startQueued = true;
    startQueue.emplace_back(&component);
}

void Engine::StartPending() {
    std::vector<Ref<Component>> queue;
    // A component enabled by one of these Start calls goes into the emptied queue and starts next
    // frame.
    queue.swap(startQueue);
    for (const Ref<Component>& ref : queue) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared even when Start is skipped below, so a component disabled in the meantime can be
        // queued again by its next OnEnable.
        c->startQueued = false;
        if (c->started || c->dying || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        c->Start();
    }
}

// Path for a component attached to an object that is already awake: its Awake, and OnEnable if it
// is active, run before AttachComponent returns.
void Engine::Register(Component& component) {
    components.push_back(&component);
    component.awoken = true;
    component.Awake();
    component.RefreshEnabledState();
}

void Engine::Wake(GameObject& root) {
    // A scene being built wakes whole once built; one being released wakes nothing more.
    if (root.GetScene().IsLive()) WakeTrees({&root});
}

void Engine::WakeTrees(const std::vector<GameObject*>& roots) {
    // Every Awake below the roots comes before any OnEnable.
    std::vector<GameObject*> objects;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        objects.push_back(&o);
        for (auto& child : o.children) collect(*child);
    };
    for (GameObject* root : roots) collect(*root);
    std::vector<Ref<Component>> woken;
    for (GameObject* o : objects) {
        if (o->awake) continue;  // already woken: its components are registered
        // Set before any callback runs, so a component that some Awake attaches to this object
        // goes through Register. It would otherwise be missed, as `woken` is already filled by
        // then.
        o->awake = true;
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            components.push_back(&c);
            woken.emplace_back(&c);
        }
    }
    // Marked awoken only as its Awake runs: an Awake that activates a later object must not
    // hand that object's components OnEnable before their own Awake.
    for (const Ref<Component>& ref : woken) {
        if (Component* c = ref.Get()) {
            c->awoken = true;
            c->Awake();
        }
    }
    for (const Ref<Component>& ref : woken)
        if (Component* c = ref.Get()) c->RefreshEnabledState();
}

// Scenes

void Engine::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    sceneBuilders[name] = {buildIndex, std::move(builder)};
}

void Engine::LoadScene(const std::string& name) {
    // A second request in the same frame replaces the first, so the last one wins.
    pendingLoad = std::make_unique<PendingLoad>(PendingLoad{name, std::make_shared<AsyncSceneLoad>()});
}

std::optional<std::string> Engine::SceneNameForBuildIndex(int buildIndex) const {
    for (const auto& [name, entry] : sceneBuilders)
        if (entry.first == buildIndex) return name;
    return std::nullopt;
}

std::optional<std::string> Engine::FirstSceneInBuild() const {
    std::optional<std::string> first;
    int lowest = 0;
    for (const auto& [name, entry] : sceneBuilders) {
        // Negative indices mark scenes outside the build order. With indices 2, 0 and -1
        // registered, the scene at 0 is returned.
        if (entry.first < 0 || (first && entry.first >= lowest)) continue;
        first = name;
        lowest = entry.first;
    }
    return first;
}

std::shared_ptr<const AsyncSceneLoad> Engine::LoadSceneAsync(int buildIndex) {
    if (std::optional<std::string> name = SceneNameForBuildIndex(buildIndex)) {
        LoadScene(*name);
        return pendingLoad->progress;
    }
    log::Write(fmt::format("No scene has build index {}", buildIndex));
    auto failed = std::make_shared<AsyncSceneLoad>();
    failed->isDone = failed->failed = true;
    return failed;
}

void Engine::RunSceneLoad() {
    if (!pendingLoad) return;
    // Taken out of the member first, so a LoadScene called from an Awake or a SceneLoaded handler
    // during the replacement is kept as a new request for the next frame.
    std::unique_ptr<PendingLoad> load = std::move(pendingLoad);
    if (Result<void> loaded = ReplaceScene(load->name); !loaded) {
        log::Write(fmt::format("Scene \"{}\" was not loaded: {}", load->name, loaded.ErrorMessage()));
        load->progress->isDone = load->progress->failed = true;
        return;
    }
    load->progress->progress = 1;
    load->progress->isDone = true;
}

Result<void> Engine::OpenScene(const std::string& name) { return ReplaceScene(name); }

Result<void> Engine::ReplaceScene(const std::string& name) {
    auto found = sceneBuilders.find(name);
    if (found == sceneBuilders.end()) return Error{"no scene is registered under that name"};

    // Build the new scene asleep first: a failed build leaves the running scene as it was.
    auto fresh = std::make_unique<Scene>(*this, name, found->second.first);
    if (Result<void> built = found->second.second(*fresh); !built) return built;

    for (auto& s : systems) s->SceneUnloading(*this, *activeScene);
    // What its OnDestroy calls spawn into it (debris, effects) stays asleep and goes with it.
    activeScene->live = false;
    // This only queues the roots, so the list does not change while it is walked. Roots already
    // marked for destruction are in the queue and are skipped.
    for (auto& root : activeScene->roots) Destroy(root.get());
    RunDestruction();
    // Swapped in and made live before waking, so an Instantiate called from an Awake spawns into
    // the new scene and its copy is woken.
    activeScene = std::move(fresh);
    activeScene->live = true;

    std::vector<GameObject*> roots;
    for (auto& root : activeScene->roots) roots.push_back(root.get());
    WakeTrees(roots);
    for (auto& s : systems) s->SceneLoaded(*this, *activeScene);
    return {};
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Works on the topmost ancestor, so passing a child moves the whole tree it belongs to.
    GameObject& root = *object.Root();
    if (root.scene == survivors.get()) return;
    survivors->Adopt(root.scene->Detach(root));
}

// Objects

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    Scene& scene = parent ? parent->GetScene() : *activeScene;
    return scene.CreateObject(std::move(name), parent);
}

GameObject* Engine::Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
    Scene& scene = parent ? parent->GetScene() : *activeScene;
    Result<GameObject*> built = source.Build(scene, parent);
    if (!built) {
        log::Write(fmt::format("Template \"{}\" could not be spawned: {}", source.Name(), built.ErrorMessage()));
        return nullptr;
    }
    GameObject& copy = *built.Value();
    // Placed before Wake, so Awake and OnEnable already see the final position and rotation.
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    Wake(copy);
    return &copy;
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyRequested) return;
    object->destroyRequested = true;
    destroyQueue.emplace_back(object);
}

void Engine::Destroy(GameObject* object, float gameSeconds) {
    if (!object) return;
    // Measured on the game clock: asked at 10 with a delay of 2.5, it falls due in the first
    // RunDestruction at 12.5 or later, and a timeScale of 0 holds it back.
    timedDestroys.push_back({Ref<GameObject>(object), time.time + gameSeconds});
}

void Engine::SendDestroyCallbacks(GameObject& object) {
    if (object.awake) {
        for (size_t i = 0; i < object.components.size(); ++i) {
            Component& c = *object.components[i];
            // An object and its ancestor may both be queued; this check keeps the callbacks to one
            // round per component.
            if (c.dying) continue;
            if (c.enableDelivered) {
                // Cleared before the call, so an OnDisable that calls SetEnabled(false) is not
                // delivered a second time.
                c.enableDelivered = false;
                c.OnDisable();
            }
            // From here StartRoutine refuses and RefreshEnabledState does nothing, so OnDestroy
            // cannot bring the component back to life.
            c.dying = true;
            c.OnDestroy();
        }
    }
    for (size_t i = 0; i < object.children.size(); ++i) SendDestroyCallbacks(*object.children[i]);
}

void Engine::RunDestruction() {
    std::erase_if(timedDestroys, [this](const TimedDestroy& d) {
        GameObject* o = d.object.Get();
        if (o && time.time >= d.atGameTime) Destroy(o);
        return !o || time.time >= d.atGameTime;
    });
    if (destroyQueue.empty()) return;

    // Callbacks first (they may ask for more destruction), then the memory, in one sweep.
    std::vector<Ref<GameObject>> doomed;
    // Each round takes what the callbacks of the round before queued. The limit stops objects that
    // keep spawning and destroying others from holding up the frame; what is left stays queued for
    // the next call.
    for (int round = 0; round < 16 && !destroyQueue.empty(); ++round) {
        std::vector<Ref<GameObject>> queue;
        queue.swap(destroyQueue);
        for (const Ref<GameObject>& ref : queue) {
            if (GameObject* o = ref.Get()) {
                SendDestroyCallbacks(*o);
                doomed.push_back(ref);
            }
        }
    }
    // Routines and list entries go while the components still exist, since both steps read their
    // dying flags. Freeing the objects first would leave dangling pointers in `components`.
    routines.StopAllOfDying();
    std::erase_if(components, [](const Component* c) { return c->dying; });
    for (const Ref<GameObject>& ref : doomed) {
        GameObject* o = ref.Get();
        if (!o) continue;  // went with an ancestor
        if (GameObject* parent = o->parent) {
            std::erase_if(parent->children, [o](const auto& child) { return child.get() == o; });
        } else {
            // The ownership Detach returns is dropped at once, which frees the object together
            // with its children.
            o->scene->Detach(*o);
        }
    }
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        visit(o);
        for (size_t i = 0; i < o.children.size(); ++i) walk(*o.children[i]);
    };
    // Survivors come first, so Find and FindWithTag prefer a match there over one in the active
    // scene.
    for (Scene* scene : {survivors.get(), activeScene.get()})
        for (size_t i = 0; i < scene->roots.size(); ++i) walk(*scene->roots[i]);
}

GameObject* Engine::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy && o.tag == tag) found = &o;
    });
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy && o.tag == tag) found.push_back(&o);
    });
    return found;
}

int Engine::CountActiveWithTag(std::string_view tag) {
    return static_cast<int>(FindGameObjectsWithTag(tag).size());
}

GameObject* Engine::Find(std::string_view name, bool includeInactive) {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.name == name && (includeInactive || o.activeInHierarchy)) found = &o;
    });
    return found;
}

}  // namespace tusk
