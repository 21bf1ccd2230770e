// Tests for the component lifecycle and the order of the frame's phases.
#include <thread>

#include "engine/core/engine_system.h"
#include "tests/engine/core/engine_fixture.h"

namespace tusk {
namespace {

// "X.Callback" for each name, in order.
CallLog Each(std::initializer_list<const char*> names, const std::string& callback) {
    CallLog calls;
    for (const char* name : names) calls.push_back(std::string(name) + "." + callback);
    return calls;
}

CallLog Join(std::initializer_list<CallLog> parts) {
    CallLog all;
    for (const CallLog& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Writes the engine system's phases into the same log as the components' callbacks, so that one
// list shows how the two interleave. It keeps a reference, so the log must outlive the engine that
// owns the system.
class PhaseSystem : public EngineSystem {
public:
    explicit PhaseSystem(CallLog& log) : log(log) {}
    void PollEvents(Engine&) override { log.push_back("Sys.PollEvents"); }
    void FixedStep(Engine&, float) override { log.push_back("Sys.FixedStep"); }
    void AfterUpdate(Engine&) override { log.push_back("Sys.AfterUpdate"); }
    void Render(Engine&) override { log.push_back("Sys.Render"); }

private:
    CallLog& log;
};

// The wait comes before the entry, so the frame that starts the routine logs nothing and each
// later resume adds one line. It never ends by itself. The log is held by reference and must
// outlive the routine.
Routine EveryFrame(CallLog& log) {
    for (;;) {
        co_await NextFrame{};
        log.push_back("X.Routine");
    }
}

// Without physics steps, so that the logs show the per-frame calls only.
class Lifecycle : public EngineFixture {
protected:
    Lifecycle() { engine.time.fixedDeltaTime = 0; }
};

TEST_F(Lifecycle, SceneBuild_AwakesEveryComponentBeforeAnyOnEnable) {
    // A's Awake shows a panel that comes later in the scene: the panel still gets Awake first.
    Open("Level", [this](Scene& scene) {
        // C is A's child and B is a separate root. The expected order is A, C, B, P, with the
        // child straight after its parent.
        GameObject* a = scene.CreateObject("A");
        Recorder* ra = Record(*a, "A");
        Record(*scene.CreateObject("C", a), "C");
        Record(*scene.CreateObject("B"), "B");
        GameObject* panel = scene.CreateObject("Panel");
        // The panel is switched off before its Recorder is added, so it is A's hook alone that
        // makes it active during the build.
        panel->SetActive(false);
        Record(*panel, "P");
        ra->hooks["Awake"] = [panel] { panel->SetActive(true); };
    });
    // P is enabled along with the others in the second pass. An OnEnable sent straight from A's
    // hook would stand among the Awake calls.
    EXPECT_EQ(Take(), Join({Each({"A", "C", "B", "P"}, "Awake"), Each({"A", "C", "B", "P"}, "OnEnable")}));

    Frames(2);
    const CallLog frame = Join({Each({"A", "C", "B", "P"}, "Update"), Each({"A", "C", "B", "P"}, "LateUpdate")});
    // All Start calls come before the first Update and appear once, although two frames ran.
    EXPECT_EQ(Take(), Join({Each({"A", "C", "B", "P"}, "Start"), frame, frame}));
}

TEST_F(Lifecycle, Frame_RunsPhasesInDocumentedOrder) {
    // The fixture turned physics steps off, and this test needs them back to see the fixed phases.
    engine.time.fixedDeltaTime = 0.02f;
    engine.AddSystem(std::make_unique<PhaseSystem>(log));
    Open("Level", [this](Scene& scene) {
        Recorder* x = Record(*scene.CreateObject("X"), "X");
        Record(*scene.CreateObject("Y"), "Y");
        x->hooks["Start"] = [this, x] { x->StartRoutine(EveryFrame(log)); };
    });
    // Drops the Awake and OnEnable calls from opening the scene.
    Take();
    FrameOf(0.02);  // exactly one physics step; nothing has started, so only the system steps
    // X.Routine is missing because the routine was started in this frame's Start and waits for the
    // next one.
    EXPECT_EQ(Take(), (CallLog{"Sys.PollEvents", "Sys.FixedStep", "X.Start", "Y.Start", "X.Update", "Y.Update",
                               "Sys.AfterUpdate", "X.LateUpdate", "Y.LateUpdate", "Sys.Render"}));

    // A task posted from another thread waits for the next frame, then runs after the events.
    std::thread poster([this] { engine.Post([this] { log.push_back("Posted"); }); });
    // Joining first guarantees that the task has been posted before the log is checked, so an
    // empty log means that Post only queued it.
    poster.join();
    EXPECT_TRUE(log.empty());
    Recorder* x = engine.Find("X")->GetComponent<Recorder>();
    // Y is destroyed from X's LateUpdate, before Y has had its own turn in that phase.
    x->hooks["LateUpdate"] = [this] { engine.Destroy(engine.Find("Y")); };
    FrameOf(0.02);
    // Both components have started, so FixedUpdate now reaches them, ahead of the system's step.
    // The routine resumes between AfterUpdate and LateUpdate. Y still gets its LateUpdate, and its
    // OnDisable and OnDestroy follow once that phase is over but before rendering.
    EXPECT_EQ(Take(), (CallLog{"Sys.PollEvents", "Posted", "X.FixedUpdate", "Y.FixedUpdate", "Sys.FixedStep",
                               "X.Update", "Y.Update", "Sys.AfterUpdate", "X.Routine", "X.LateUpdate",
                               "Y.LateUpdate", "Y.OnDisable", "Y.OnDestroy", "Sys.Render"}));
}

TEST_F(Lifecycle, SetActiveAndSetEnabled_DeliverDisableAndEnableOnce) {
    GameObject* a = engine.CreateObject("A");
    Record(*a, "A");
    Recorder* c = Record(*engine.CreateObject("C", a), "C");
    // This frame uses up the Start calls, so any Start in the logs below would be a repeat.
    Frames(1);
    Take();

    const CallLog both = {"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"};
    const CallLog onlyA = {"A.Update", "A.LateUpdate"};
    // The field atOnce holds what the call itself logs before it returns, and nextFrame holds what
    // the following frame logs.
    struct Step {
        const char* what;
        std::function<void()> act;
        CallLog atOnce;
        CallLog nextFrame;
    };
    // The steps share the same two objects and each begins in the state the last one left, so
    // their order matters. After C is disabled, deactivating A logs only A.OnDisable. Enabling C
    // under the inactive parent logs nothing, and the next activation then enables both. In the
    // last step, the second SetActive(false) changes nothing and must stay silent.
    const Step steps[] = {
        {"deactivate parent", [&] { a->SetActive(false); }, {"A.OnDisable", "C.OnDisable"}, {}},
        {"reactivate parent", [&] { a->SetActive(true); }, {"A.OnEnable", "C.OnEnable"}, both},
        {"disable child component", [&] { c->SetEnabled(false); }, {"C.OnDisable"}, onlyA},
        {"deactivate with child disabled", [&] { a->SetActive(false); }, {"A.OnDisable"}, {}},
        {"enable child while inactive", [&] { c->SetEnabled(true); }, {}, {}},
        {"reactivate", [&] { a->SetActive(true); }, {"A.OnEnable", "C.OnEnable"}, both},
        {"deactivate twice", [&] { a->SetActive(false); a->SetActive(false); }, {"A.OnDisable", "C.OnDisable"}, {}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Take(), step.atOnce) << step.what;
        Frames(1);
        EXPECT_EQ(Take(), step.nextFrame) << step.what;  // Start never again
    }
}

TEST_F(Lifecycle, EnabledOnInactiveObject_GetsOnEnableAndStartOnlyWhenActivated) {
    GameObject* e = engine.CreateObject("E");
    // The object is already inactive when its component is added, so the Awake expected below
    // doesn't depend on activation.
    e->SetActive(false);
    Recorder* r = Record(*e, "E");
    // Switching the component off and on again leaves it enabled, but its object is inactive, so
    // neither call may log anything.
    r->SetEnabled(false);
    r->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(Take(), (CallLog{"E.Awake"}));
    e->SetActive(true);
    // OnEnable comes at once with the activation, while Start waits for the next frame.
    EXPECT_EQ(Take(), (CallLog{"E.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (CallLog{"E.Start", "E.Update", "E.LateUpdate"}));
}

TEST_F(Lifecycle, Destroy_KeepsObjectForTheFrameThenDestroysItWithChildren) {
    GameObject* a = engine.CreateObject("A");
    Record(*a, "A");
    Record(*engine.CreateObject("C", a), "C");
    Recorder* b = Record(*engine.CreateObject("B"), "B");
    Frames(1);
    Take();

    // Records what Find returns right after the request, while the frame is still running.
    bool foundAfterRequest = false;
    // B updates after A and C, so both have had this frame's Update when the request is made.
    b->hooks["Update"] = [&] {
        engine.Destroy(engine.Find("A"));
        foundAfterRequest = engine.Find("A") && engine.Find("A")->IsDestroyRequested();
        b->hooks.erase("Update");
    };
    Frames(1);
    EXPECT_TRUE(foundAfterRequest);
    // A and C still get LateUpdate in the frame of the request. The teardown then finishes A, with
    // OnDisable and OnDestroy, before it starts on its child C.
    EXPECT_EQ(Take(), (CallLog{"A.Update", "C.Update", "B.Update", "A.LateUpdate", "C.LateUpdate", "B.LateUpdate",
                               "A.OnDisable", "A.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    // The child is gone together with its parent, though only A was destroyed by name.
    EXPECT_EQ(engine.Find("A", true), nullptr);
    EXPECT_EQ(engine.Find("C", true), nullptr);
    Frames(1);
    EXPECT_EQ(Take(), (CallLog{"B.Update", "B.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyAfterSeconds_WaitsOnGameClock) {
    GameObject* body = engine.CreateObject("Body");
    GameObject* frozen = engine.CreateObject("Frozen");
    // A Ref turns false once its object is gone, which a plain pointer couldn't show.
    const Ref<GameObject> bodyRef = body;
    engine.Destroy(body, 0.5f);
    // 29 frames of 1/60 s are about 0.483 s, just short of the delay.
    Frames(29);
    EXPECT_TRUE(bodyRef);
    Frames(1);  // 0.5 s of game time at the end of frame 30
    EXPECT_FALSE(bodyRef);

    const Ref<GameObject> frozenRef = frozen;
    // With a time scale of 0 the game clock stands still, so the 120 frames below pass two real
    // seconds but none of the half-second delay.
    engine.time.timeScale = 0;
    engine.Destroy(frozen, 0.5f);
    Frames(120);
    EXPECT_TRUE(frozenRef);
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdate_FirstUpdatesNextFrame) {
    Recorder* b = Record(*engine.CreateObject("B"), "B");
    Frames(1);
    Take();
    // D is created in the middle of the Update phase, after the frame's Start calls have been
    // made.
    b->hooks["Update"] = [&] {
        Record(*engine.CreateObject("D"), "D");
        b->hooks.erase("Update");
    };
    Frames(1);
    // D gets Awake and OnEnable on the spot, inside B's Update, but neither Update nor LateUpdate
    // in this frame.
    EXPECT_EQ(Take(), (CallLog{"B.Update", "D.Awake", "D.OnEnable", "B.LateUpdate"}));
    Frames(1);
    // D.Start comes before B.Update, because Start runs for all new components ahead of the Update
    // phase.
    EXPECT_EQ(Take(), (CallLog{"D.Start", "B.Update", "D.Update", "B.LateUpdate", "D.LateUpdate"}));
}

}  // namespace
}  // namespace tusk
