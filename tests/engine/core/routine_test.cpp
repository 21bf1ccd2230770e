// Tests for routines: waits on both clocks, nesting, stopping, their end with the object, delayed calls.
#include <algorithm>
#include <optional>
#include <ostream>

#include "tests/engine/core/engine_fixture.h"

namespace tusk {
namespace {

// Appends "fN text", N the frame now running (1-based).
void Note(CallLog& log, const Time& time, const std::string& text) {
    // Between frames this names the frame about to run: after four finished frames, a note taken
    // from a test body reads "f5".
    log.push_back("f" + std::to_string(time.frameCount + 1) + " " + text);
}

// Logs "name.~" when the routine frame holding it is destroyed.
struct Sentinel {
    // Held by reference, so the log must outlive the routine frames that carry a Sentinel.
    CallLog& log;
    std::string name;
    ~Sentinel() { log.push_back(name + ".~"); }
};

// Gives a test one object with a Recorder to start routines on. Routine bodies and the Recorder
// write to the same log, so the expected lists also fix the order between them.
class Routines : public EngineFixture {
protected:
    Routines() {
        engine.time.fixedDeltaTime = 0;
        object = engine.CreateObject("R");
        owner = Record(*object, "R");
        // Drops what the setup logged, so a test sees only its own lines.
        Take();
    }
    // Runs `body` once, from the owner's Update in the next frame.
    void InNextUpdate(std::function<void()> body) {
        // The hook erases itself before the body runs, so a new Update hook set by the body is
        // kept. The erase destroys the stored function and its captured body; that is harmless
        // because Recorder::Call is running a copy.
        owner->hooks["Update"] = [this, body] {
            owner->hooks.erase("Update");
            body();
        };
    }
    // The log without the owner's own lifecycle calls.
    CallLog Notes() {
        CallLog notes;
        // Take empties the log, so the owner's lines are gone for good and a second Notes()
        // returns only what was logged since.
        for (std::string& line : Take())
            if (!line.starts_with("R.")) notes.push_back(std::move(line));
        return notes;
    }

    GameObject* object = nullptr;
    Recorder* owner = nullptr;
};

// --- The wait table: each row on a fresh engine, the wait begun at time 0 before the first frame.

enum class WaitKind { Game, Real, Frame, Invoke };

// One row of the table: a wait of `seconds` on the clock chosen by `kind`, and the frame in which
// it must end.
struct WaitCase {
    float timeScale;
    WaitKind kind;
    double seconds;
    std::optional<int> frame;  // at 60 frames per second; nullopt: not within `limit` frames
    int limit;
};

// The routine keeps references to `time` and `resumedFrame`, so both must be alive whenever it is
// resumed. While the wait lasts, `resumedFrame` stays empty, which is how the test tells that it
// has not ended.
Routine WaitOnce(WaitKind kind, double seconds, const Time& time, std::optional<int>& resumedFrame) {
    switch (kind) {
        case WaitKind::Game: co_await WaitForSeconds{seconds}; break;
        case WaitKind::Real: co_await WaitForSecondsRealtime{seconds}; break;
        // Stands for WaitKind::Frame; the test sends Invoke rows another way, so they do not get
        // here.
        default: co_await NextFrame{}; break;
    }
    resumedFrame = static_cast<int>(time.frameCount) + 1;
}

// GoogleTest finds this overload by the argument's namespace and uses it to show the row in its
// messages.
void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << "speed " << c.timeScale << ", kind " << static_cast<int>(c.kind) << ", " << c.seconds << " s";
}

class RoutineWait : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWait, ResumesInExpectedFrame_ByClockAndSpeed) {
    const WaitCase& c = GetParam();
    engine.time.timeScale = c.timeScale;
    std::optional<int> resumed;
    // Invoke calls a method after a delay without a routine of the test's own, so the Ping hook
    // records the frame instead of WaitOnce.
    if (c.kind == WaitKind::Invoke) {
        owner->hooks["Ping"] = [&] { resumed = FrameNumber(); };
        EXPECT_TRUE(owner->Invoke(&Recorder::Ping, static_cast<float>(c.seconds)));
    } else {
        EXPECT_TRUE(owner->StartRoutine(WaitOnce(c.kind, c.seconds, engine.time, resumed)));
    }
    while (!resumed && FrameNumber() <= c.limit) Frames(1);
    // An empty `resumed` equals a nullopt `frame`, so a row for a stopped clock passes only when
    // the wait is still pending after `limit` frames.
    EXPECT_EQ(resumed, c.frame);
}

// A game-time row expects seconds / timeScale * 60: 0.5 s at speed 1 gives frame 30, and 1 s at
// speed 0.5 takes 2 real seconds, so frame 120. Realtime rows leave out the division: 2 s is frame
// 120 even at speed 0.001. At speed 0 the game clock stands still, so the game wait and the Invoke
// do not end.
INSTANTIATE_TEST_SUITE_P(Routines, RoutineWait,
                         ::testing::Values(WaitCase{1, WaitKind::Game, 1, 60, 200},
                                           WaitCase{1, WaitKind::Game, 0.5, 30, 200},
                                           WaitCase{0.5, WaitKind::Game, 1, 120, 200},
                                           WaitCase{0, WaitKind::Game, 1, std::nullopt, 600},
                                           // the bullet camera's crawl: 1 s of game time is 1000 s of real time
                                           WaitCase{0.001f, WaitKind::Game, 1, 60'000, 61'000},
                                           WaitCase{0, WaitKind::Real, 1, 60, 200},
                                           WaitCase{0.001f, WaitKind::Real, 2, 120, 200},
                                           // begun before the first frame, which renders what it left
                                           WaitCase{1, WaitKind::Frame, 0, 2, 10},
                                           WaitCase{0, WaitKind::Frame, 0, 2, 10},
                                           WaitCase{1, WaitKind::Invoke, 0.5, 30, 200},
                                           WaitCase{0, WaitKind::Invoke, 0.5, std::nullopt, 600}));

// --- Running, waiting and nesting.

Routine Steps(CallLog& log, const Time& time) {
    Note(log, time, "one");
    co_await NextFrame{};
    Note(log, time, "two");
    co_await NextFrame{};
    Note(log, time, "three");
}

Routine NoWait(CallLog& log, const Time& time) {
    Note(log, time, "all at once");
    // This keyword makes the function a coroutine. Without it the body would be a plain function
    // with no Routine to return.
    co_return;
}

// StartRoutine runs the body up to its first wait before it returns, so "one" comes before
// "started". The start happens in Update, ahead of that frame's routine pass, yet NextFrame must
// hold until frame 2 and not resume in the same frame.
TEST_F(Routines, StartRoutine_RunsToFirstWaitThenOneStepPerFrame) {
    RoutineHandle handle;
    InNextUpdate([&] {
        handle = owner->StartRoutine(Steps(log, engine.time));
        Note(log, engine.time, "started");
    });
    Frames(1);
    EXPECT_TRUE(handle);
    EXPECT_EQ(engine.Routines().LiveCount(), 1u);
    // Runs frames 2 to 4. The body ends in frame 3, so the handle's routine is no longer counted
    // afterwards.
    Frames(3);
    EXPECT_EQ(Notes(), (CallLog{"f1 one", "f1 started", "f2 two", "f3 three"}));
    EXPECT_EQ(engine.Routines().LiveCount(), 0u);

    EXPECT_FALSE(owner->StartRoutine(NoWait(log, engine.time)));  // ended at once: an empty handle
    EXPECT_EQ(Notes(), (CallLog{"f5 all at once"}));
}

// Takes `open` by reference so that the condition reads the test's variable at each check; a copy
// would keep the value from the start.
Routine UntilOpen(CallLog& log, const Time& time, const bool& open) {
    co_await WaitUntil{[&open] { return open; }};
    Note(log, time, "through");
}

TEST_F(Routines, WaitUntil_ResumesInFirstPassWhereConditionHolds) {
    bool open = false;
    EXPECT_TRUE(owner->StartRoutine(UntilOpen(log, engine.time, open)));
    Frames(4);
    EXPECT_TRUE(Notes().empty());
    InNextUpdate([&] { open = true; });  // Update comes before the routine pass
    // Frame 5 sets the flag in Update and its routine pass already sees it. Frame 6 adds nothing,
    // so the next start, made between frames, is noted as f7.
    Frames(2);
    EXPECT_EQ(Notes(), (CallLog{"f5 through"}));

    EXPECT_FALSE(owner->StartRoutine(UntilOpen(log, engine.time, open)));  // already true: no wait at all
    EXPECT_EQ(Notes(), (CallLog{"f7 through"}));
}

Routine Inner(CallLog& log, const Time& time) {
    Sentinel sentinel{log, "inner"};
    Note(log, time, "inner begins");
    co_await NextFrame{};
    co_await NextFrame{};
    Note(log, time, "inner ends");
}

Routine Outer(CallLog& log, const Time& time) {
    Sentinel sentinel{log, "outer"};
    Note(log, time, "outer begins");
    // Inner's body runs at once, up to its first wait. Its locals are destroyed before Outer goes
    // on, so "inner.~" is logged ahead of "outer continues".
    co_await Inner(log, time);
    Note(log, time, "outer continues");
    co_await WaitForSeconds{0.5};
    Note(log, time, "outer ends");
}

TEST_F(Routines, AwaitedRoutine_RunsInsideCallerWhichContinuesWhenItEnds) {
    InNextUpdate([&] { owner->StartRoutine(Outer(log, engine.time)); });
    Frames(40);
    // Inner starts in frame 1 and waits two frames, so it ends in frame 3, and Outer goes on in
    // that same frame. The half second is 30 frames, which gives f33; the 40 frames run leave some
    // spare.
    EXPECT_EQ(Notes(), (CallLog{"f1 outer begins", "f1 inner begins", "f3 inner ends", "inner.~", "f3 outer continues",
                                "f33 outer ends", "outer.~"}));
}

TEST_F(Routines, StopRoutine_OfCallerEndsAwaitedRoutineToo) {
    RoutineHandle handle = owner->StartRoutine(Outer(log, engine.time));
    // Begun before the first frame, Inner passes its first wait in frame 2 and is in its second
    // when the stop comes.
    Frames(2);
    owner->StopRoutine(handle);
    EXPECT_FALSE(handle);
    // The stop destroys the awaited routine first and its caller after it. No "inner ends" shows
    // that neither body was resumed on the way.
    EXPECT_EQ(Notes(), (CallLog{"f1 outer begins", "f1 inner begins", "inner.~", "outer.~"}));
    Frames(40);
    EXPECT_TRUE(Notes().empty());
}

// --- How a routine ends.

Routine Ticker(CallLog& log, Recorder& owner, RoutineHandle& own, int stopSelfAt) {
    // Tells a destroyed routine from one that merely stopped ticking: the destructor writes its
    // line only when the frame is torn down.
    Sentinel sentinel{log, "ticker"};
    for (int tick = 1;; ++tick) {
        log.push_back("tick");
        // `own` must be a reference: the first tick runs inside StartRoutine, before the test has
        // assigned the handle, and a copy taken then would be empty for good.
        if (tick == stopSelfAt) owner.StopRoutine(own);
        // After stopping itself the body still runs on to this wait, and must not be resumed from
        // it: a stop on tick 3 leaves the count at 3.
        co_await NextFrame{};
    }
}

struct EndCase {
    const char* what;
    int stopSelfAt;  // 0: never
    std::function<void(Engine&, GameObject&, Recorder&, RoutineHandle&)> act;
    // Frames 1 and 2 give two ticks. A total of 2 means the routine ended within `act`, 3 that it
    // ticked once more, and 5 that it kept running.
    int ticks;       // over the 2 frames before `act` and the 3 after
    bool ended;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.what; }

class RoutineEnd : public Routines, public ::testing::WithParamInterface<EndCase> {};

// Runs one way of ending per row and checks it three ways: by the ticks logged, by the destruction
// of the routine's frame, and by the manager's live count.
TEST_P(RoutineEnd, EndsWithItsObjectOrWhenStopped) {
    const EndCase& c = GetParam();
    RoutineHandle handle;
    owner->hooks["Start"] = [&] { handle = owner->StartRoutine(Ticker(log, *owner, handle, c.stopSelfAt)); };
    Frames(1);  // Start
    Frames(1);
    c.act(engine, *object, *owner, handle);
    Frames(3);
    // In the row that destroys the object, `object` and `owner` point to nothing by now, so the
    // checks read only the log and the engine. The notes are kept in a variable because taking
    // them empties the log and they are counted twice.
    const CallLog notes = Notes();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "tick"), c.ticks);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "ticker.~"), c.ended ? 1 : 0);
    EXPECT_EQ(engine.Routines().LiveCount(), c.ended ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutineEnd,
    ::testing::Values(
        EndCase{"stopped by handle", 0,
                [](Engine&, GameObject&, Recorder& r, RoutineHandle& h) { r.StopRoutine(h); }, 2, true},
        EndCase{"stopped from inside on its third tick", 3, [](auto&...) {}, 3, true},
        EndCase{"object deactivated, then active again", 0,
                [](Engine&, GameObject& o, Recorder&, RoutineHandle&) {
                    // Switching the object back on shows that the routine is ended and not paused:
                    // a paused one would tick again and exceed 2.
                    o.SetActive(false);
                    o.SetActive(true);
                },
                2, true},
        // Destruction waits for the end of the frame, so the routine still ticks in it.
        EndCase{"object destroyed", 0,
                [](Engine& e, GameObject& o, Recorder&, RoutineHandle&) { e.Destroy(&o); }, 3, true},
        EndCase{"component disabled", 0,
                [](Engine&, GameObject&, Recorder& r, RoutineHandle&) { r.SetEnabled(false); }, 5,
                false}));

TEST_F(Routines, StartRoutine_OnInactiveObjectDoesNotRun) {
    object->SetActive(false);
    EXPECT_FALSE(owner->StartRoutine(Steps(log, engine.time)));
    EXPECT_EQ(engine.Routines().LiveCount(), 0u);
    // Steps notes "one" before its first wait, so an empty log means that its body was not entered
    // at all.
    EXPECT_TRUE(Notes().empty());
}

// The call is due after 0.1 s, about 6 frames, but the object goes inactive after frame 1. The 30
// frames that follow would show a call that was only postponed.
TEST_F(Routines, Invoke_IsDroppedWhenObjectDeactivates) {
    owner->Invoke(&Recorder::Ping, 0.1f);
    Frames(1);
    object->SetActive(false);
    object->SetActive(true);
    Frames(30);
    // Uses Take because Notes would filter out the "R." line being looked for.
    const CallLog calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "R.Ping"), 0);
}

}  // namespace
}  // namespace tusk
