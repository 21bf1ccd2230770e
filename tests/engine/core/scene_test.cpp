// Tests for scene loads, survivors across them, and weak references to what a load releases.
#include "engine/core/log.h"
#include "tests/engine/core/crate_template.h"
#include "tests/engine/core/engine_fixture.h"

namespace tusk {
namespace {

// The "static instance" pattern game code uses for cross-component calls.
class Manager : public Component {
public:
    // A weak reference, so it does not keep the manager alive and reads empty once the scene
    // holding it is unloaded.
    static Ref<Manager> instance;

protected:
    // Each new Manager overwrites the reference, so the one that woke last is the current
    // instance.
    void Awake() override { instance = this; }
};
Ref<Manager> Manager::instance;

// Logs in the Recorder's format but from a routine, to show whether game time still drives it
// after a scene change.
Routine NoteAfter(CallLog& log, double gameSeconds) {
    co_await WaitForSeconds{gameSeconds};
    log.push_back("S.Routine");
}

// Starts each test in "Menu", one frame in, so the Start calls are already past and the log is
// empty. "Game" is the scene to switch to, and "Broken" is one whose builder fails.
class Scenes : public EngineFixture {
protected:
    Scenes() {
        // With a zero step no FixedUpdate lines appear, which keeps the exact call lists below
        // short.
        engine.time.fixedDeltaTime = 0;
        engine.RegisterScene("Menu", 0, [this](Scene& scene) -> Result<void> {
            GameObject* m = scene.CreateObject("M");
            m->AddComponent<Manager>();
            Record(*m, "M");
            Record(*scene.CreateObject("M2", m), "M2");
            return {};
        });
        engine.RegisterScene("Game", 1, [this](Scene& scene) -> Result<void> {
            Record(*scene.CreateObject("G"), "G");
            return {};
        });
        engine.RegisterScene("Broken", 2, [this](Scene& scene) -> Result<void> {
            Record(*scene.CreateObject("X"), "X");
            // Fails after X was created, so a failed load has a half-built scene to discard.
            return Error{"a template is missing"};
        });
        const Result<void> opened = engine.OpenScene("Menu");
        // EXPECT and not ASSERT, since a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(opened) << opened.ErrorMessage();
        Frames(1);
        Take();
    }
    // Uses the result of Find without a check, so the named object must exist.
    Recorder* Get(const char* object) { return engine.Find(object, true)->GetComponent<Recorder>(); }
};

TEST_F(Scenes, LoadScene_ReplacesAtEndOfFrame_SurvivorsKeepRunning) {
    GameObject* s = engine.CreateObject("S");
    Recorder* survivor = Record(*s, "S");
    survivor->hooks["Start"] = [&] { survivor->StartRoutine(NoteAfter(log, 0.5)); };
    engine.DontDestroyOnLoad(*s);
    Frames(1);
    Take();

    Get("M")->hooks["Update"] = [this] { engine.LoadScene("Game"); };
    Frames(1);
    // The request comes in the first Update of the frame, yet the old scene finishes its Update
    // and LateUpdate. Only then are M and M2 torn down one after the other and G woken. S gets no
    // OnDisable, and G.Start waits for the next frame.
    EXPECT_EQ(Take(), (CallLog{"M.Update", "M2.Update", "S.Update", "M.LateUpdate", "M2.LateUpdate", "S.LateUpdate",
                               "M.OnDisable", "M.OnDestroy", "M2.OnDisable", "M2.OnDestroy", "G.Awake", "G.OnEnable"}));
    EXPECT_EQ(engine.ActiveScene().Name(), "Game");
    EXPECT_EQ(engine.Find("M", true), nullptr);
    ASSERT_EQ(engine.SurvivorScene().Roots().size(), 1u);
    EXPECT_EQ(engine.SurvivorScene().Roots()[0].get(), s);

    Frames(1);
    EXPECT_EQ(Take(), (CallLog{"G.Start", "S.Update", "G.Update", "S.LateUpdate", "G.LateUpdate"}));
    // The routine needs 0.5 s, which is 30 frames, and two frames have already passed since it
    // began.
    Frames(30);  // the survivor's routine, started before the load, still finishes
    const CallLog later = Take();
    EXPECT_EQ(std::count(later.begin(), later.end(), "S.Routine"), 1);
}

// Uses an engine of its own, because the Scenes fixture registers indexed scenes and the empty
// case could not be tested there.
TEST(SceneBuild, FirstSceneInBuild_IsTheLowestIndexAndSkipsUnindexed) {
    ManualClock clock;
    Engine engine(clock);
    EXPECT_FALSE(engine.FirstSceneInBuild());
    const auto empty = [](Scene&) { return Result<void>(); };
    engine.RegisterScene("Showcase", -1, empty);
    EXPECT_FALSE(engine.FirstSceneInBuild());
    // Registered before the scene with index 1, so picking by order of registration would give the
    // wrong name.
    engine.RegisterScene("GamePlay Main", 2, empty);
    engine.RegisterScene("MainMenu", 1, empty);
    engine.RegisterScene("Practice", 7, empty);
    EXPECT_EQ(engine.FirstSceneInBuild(), "MainMenu");
}

TEST_F(Scenes, LoadSceneAsync_ByBuildIndex_IsDoneOnceLoaded) {
    const auto load = engine.LoadSceneAsync(1);
    // The load is only queued here; it takes place at the end of the next frame, and until then
    // "Menu" stays active.
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine.ActiveScene().Name(), "Menu");
    Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(load->progress, 1);
    EXPECT_EQ(engine.ActiveScene().Name(), "Game");
    EXPECT_EQ(engine.ActiveScene().BuildIndex(), 1);

    // A load that cannot happen ends at once as failed, so a loading bar waiting on it moves on.
    const auto unknown = engine.LoadSceneAsync(7);
    Frames(3);
    EXPECT_TRUE(unknown->isDone);
    EXPECT_TRUE(unknown->failed);
    EXPECT_EQ(engine.ActiveScene().Name(), "Game");
    EXPECT_NE(log::TakeRecent().find("No scene has build index 7"), std::string::npos);
}

TEST_F(Scenes, FailedLoad_LeavesCurrentSceneRunningAndWakesNothing) {
    // "Nowhere" was not registered, while "Broken" fails inside its builder; both must look the
    // same to the running scene.
    for (const char* name : {"Nowhere", "Broken"}) {
        engine.LoadScene(name);
        Frames(1);
        // A normal frame: no OnDisable from the current scene, and no line from X, although the
        // builder had created it.
        EXPECT_EQ(Take(), (CallLog{"M.Update", "M2.Update", "M.LateUpdate", "M2.LateUpdate"})) << name;
        EXPECT_EQ(engine.ActiveScene().Name(), "Menu") << name;
        EXPECT_NE(log::TakeRecent().find(std::string("Scene \"") + name + "\" was not loaded"), std::string::npos);

        // OpenScene hands the failure back to its caller, while LoadScene, which works later, can
        // only report it to the log.
        const Result<void> opened = engine.OpenScene(name);
        EXPECT_FALSE(opened) << name;
        EXPECT_TRUE(Take().empty()) << name;
    }
    EXPECT_EQ(engine.OpenScene("Broken").ErrorMessage(), "a template is missing");
}

TEST_F(Scenes, ObjectsSpawnedWhileSceneUnloads_GoWithIt) {
    // Dying things like to leave debris behind; during an unload it belongs to the scene going away.
    CrateTemplate crate(log);
    // Runs while "Menu" is being torn down, so both objects are created in the middle of the
    // unload, one directly and one from a template.
    Get("M")->hooks["OnDestroy"] = [&] {
        Record(*engine.CreateObject("Debris"), "D");
        engine.Instantiate(crate, {0, 0, 0}, Quat(1, 0, 0, 0));
    };
    engine.LoadScene("Game");
    // The first frame does the swap. The other two would log an Update from anything that had
    // slipped into the new scene.
    Frames(3);
    const CallLog calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "D.Update"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Crate.Update"), 0);
    EXPECT_EQ(engine.Find("Debris", true), nullptr);
    EXPECT_EQ(engine.Find("Crate", true), nullptr);
    // Just G: nothing spawned during the unload became a root of "Game".
    EXPECT_EQ(engine.ActiveScene().Roots().size(), 1u);
}

TEST_F(Scenes, CopySpawnedByBuilder_WakesOnceWithTheScene) {
    CrateTemplate crate(log);
    engine.RegisterScene("Yard", 3, [&](Scene& scene) -> Result<void> {
        GameObject* spot = scene.CreateObject("Spot");
        Record(*spot, "Spot");
        // Called while the scene is still being built, so the copy must not wake here but together
        // with the rest.
        engine.Instantiate(crate, {0, 0, 0}, Quat(1, 0, 0, 0), spot);
        return {};
    });
    ASSERT_TRUE(engine.OpenScene("Yard"));
    // Awake reaches both objects before either gets OnEnable, so the copy is treated as part of
    // the scene. Had it woken on its own, its two calls would stand next to each other.
    EXPECT_EQ(Take(), (CallLog{"M.OnDisable", "M.OnDestroy", "M2.OnDisable", "M2.OnDestroy", "Spot.Awake",
                               "Crate.Awake", "Spot.OnEnable", "Crate.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (CallLog{"Spot.Start", "Crate.Start", "Spot.Update", "Crate.Update", "Spot.LateUpdate",
                               "Crate.LateUpdate"}));
}

TEST_F(Scenes, Refs_ReadEmptyOnceDestroyedAtEndOfFrame) {
    GameObject* m = engine.Find("M");
    const Ref<GameObject> object = m;
    // Only M is destroyed below; M2 is its child and must go with it.
    const Ref<GameObject> child = engine.Find("M2");
    const Ref<Recorder> component = Get("M");
    // A reference through the base class must notice the destruction as well.
    const Ref<Component> asBase = Get("M2");
    engine.Destroy(m);
    EXPECT_EQ(object.Get(), m);  // still there for the rest of the frame
    EXPECT_TRUE(component);
    Frames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(child);
    EXPECT_FALSE(component);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(component.Get(), nullptr);
}

TEST_F(Scenes, Refs_ReadEmptyAfterUnload_StaticInstanceToo) {
    GameObject* s = engine.CreateObject("S");
    engine.DontDestroyOnLoad(*s);
    const Ref<GameObject> survivor = s;
    const Ref<GameObject> menuObject = engine.Find("M");
    const Ref<Recorder> menuComponent = Get("M");
    // Fatal on failure, because the next line reads through the reference.
    ASSERT_TRUE(Manager::instance);
    EXPECT_EQ(&Manager::instance->GetGameObject(), engine.Find("M"));

    engine.LoadScene("Game");
    Frames(1);
    EXPECT_FALSE(Manager::instance);
    EXPECT_FALSE(menuObject);
    EXPECT_FALSE(menuComponent);
    EXPECT_EQ(survivor.Get(), s);

    // Coming back builds new objects: the old references do not pick them up.
    ASSERT_TRUE(engine.OpenScene("Menu"));
    // The new scene's Manager set the static reference in its Awake. The two local references
    // still mean the old objects, even though an object named "M" exists again.
    EXPECT_TRUE(Manager::instance);
    EXPECT_NE(engine.Find("M"), nullptr);
    EXPECT_FALSE(menuObject);
    EXPECT_FALSE(menuComponent);
}

}  // namespace
}  // namespace tusk
