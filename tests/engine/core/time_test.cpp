// Tests for frame time: the clamp on long frames and the fixed physics steps.
#include <algorithm>
#include <ostream>

#include "engine/core/engine_system.h"
#include "tests/engine/core/engine_fixture.h"

namespace tusk {
namespace {

// One long or short frame: its real length, the speed, and the game time it must count for.
struct ClampCase {
    float timeScale;
    double realSeconds;
    float gameSeconds;
};

void PrintTo(const ClampCase& c, std::ostream* out) {
    *out << "speed " << c.timeScale << ", " << c.realSeconds << " s";
}

class TimeClamp : public EngineFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(TimeClamp, LongFrame_CountsAsMaximumDeltaTimeOnGameClockOnly) {
    const ClampCase& c = GetParam();
    engine.time.timeScale = c.timeScale;
    // Gets the first frame out of the way, so the differences below cover just the frame under
    // test.
    Frames(1);
    const double gameBefore = engine.time.time;
    const double realBefore = engine.time.unscaledTime;
    FrameOf(c.realSeconds);
    EXPECT_FLOAT_EQ(engine.time.deltaTime, c.gameSeconds);
    EXPECT_FLOAT_EQ(engine.time.unscaledDeltaTime, static_cast<float>(c.realSeconds));
    // Both totals are compared as differences, because the frame before has already moved them.
    EXPECT_NEAR(engine.time.time - gameBefore, c.gameSeconds, 1e-6);
    EXPECT_NEAR(engine.time.unscaledTime - realBefore, c.realSeconds, 1e-9);
}

// The clamp is applied before the speed: 5 s counts as 1/3 s, and at speed 0.5 as 1/6 s. The other
// order would give 1/3 s there as well. A 0.1 s frame is below the limit and is only scaled.
INSTANTIATE_TEST_SUITE_P(Time, TimeClamp,
                         ::testing::Values(ClampCase{1, 5, 1.0f / 3}, ClampCase{0.5f, 5, 1.0f / 6},
                                           ClampCase{0, 5, 0}, ClampCase{1, 0.1, 0.1f},
                                           ClampCase{0.001f, 0.1, 0.0001f}));

// Counts the fixed steps an engine system gets, to compare with the FixedUpdate calls a component
// gets.
class StepCounter : public EngineSystem {
public:
    void FixedStep(Engine&, float stepSeconds) override {
        ++steps;
        lastStepSeconds = stepSeconds;
    }
    int steps = 0;
    float lastStepSeconds = 0;
};

struct StepCase {
    double frameSeconds;
    int frames;
    float timeScale;
    float fixedDeltaTime;
    int steps;  // FixedUpdate calls (and system steps) over all frames
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.frames << " frames of " << c.frameSeconds << " s at speed " << c.timeScale << ", step "
         << c.fixedDeltaTime;
}

class FixedSteps : public EngineFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedSteps, CountMatchesScaledTime_CappedPerFrame) {
    const StepCase& c = GetParam();
    StepCounter& counter = engine.AddSystem(std::make_unique<StepCounter>());
    Record(*engine.CreateObject("R"), "R");
    // A frame of no length lets Start happen without using up any time that would count towards a
    // step.
    FrameOf(0);  // Start
    counter.steps = 0;
    Take();
    engine.time.timeScale = c.timeScale;
    // Set after the Start frame, so only the frames of the row run with the row's speed and step.
    engine.time.fixedDeltaTime = c.fixedDeltaTime;
    for (int i = 0; i < c.frames; ++i) FrameOf(c.frameSeconds);
    const CallLog calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "R.FixedUpdate"), c.steps);
    // Systems and components must be stepped equally often.
    EXPECT_EQ(counter.steps, c.steps);
    if (c.steps > 0) {
        // The step keeps its full length at any speed: at 0.5 there are fewer steps, not shorter
        // ones. With no steps there is no length to check.
        EXPECT_EQ(counter.lastStepSeconds, c.fixedDeltaTime);
    }
}

// Steps are total game time / step length: 60 frames of 1/60 s make 1 s, so 50 steps of 0.02 s, or
// 25 at half speed. A 0.1 s frame owes 5 steps, so three give 15. The cap of 8 applies to each
// frame separately.
INSTANTIATE_TEST_SUITE_P(Time, FixedSteps,
                         ::testing::Values(StepCase{1.0 / 60, 60, 1, 0.02f, 50},
                                           StepCase{0.02, 10, 1, 0.02f, 10},
                                           StepCase{0.1, 3, 1, 0.02f, 15},
                                           StepCase{1.0 / 30, 30, 1, 0.01f, 100},
                                           StepCase{1.0 / 60, 60, 0.5f, 0.02f, 25},
                                           StepCase{1.0 / 60, 60, 0, 0.02f, 0},
                                           StepCase{0.25, 1, 1, 0.02f, 8},  // 12 due, 8 allowed
                                           StepCase{5, 1, 1, 0.02f, 8}));   // a stall: 16 due after the clamp

using PhysicsSteps = EngineFixture;

TEST_F(PhysicsSteps, StepsBeyondCap_AreDroppedNotCaughtUpLater) {
    StepCounter& counter = engine.AddSystem(std::make_unique<StepCounter>());
    // 0.25 s owes 12 steps of 0.02 s and 8 are run. If the other 4 were kept, the next frame would
    // run them on top of its own.
    FrameOf(0.25);
    EXPECT_EQ(counter.steps, 8);
    FrameOf(0.02);  // a normal frame after the long one steps once, not five times
    EXPECT_EQ(counter.steps, 9);
}

}  // namespace
}  // namespace tusk
