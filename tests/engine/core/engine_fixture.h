// EngineFixture: an engine on a manual clock, a shared call log, and helpers to build scenes and run frames.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "tests/engine/core/recorder.h"

namespace tusk {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();

    // Runs `count` frames of 1/60 s. The clock lands on whole frames, so waits of whole seconds are exact.
    void Frames(int count);
    // Runs one frame that took `seconds` of real time (a stall, a slow device).
    void FrameOf(double seconds);

    // Registers a scene filled by `fill` and opens it; every Recorder in it has had Awake and OnEnable.
    void Open(const std::string& name, const std::function<void(Scene&)>& fill);
    Recorder* Record(GameObject& object, std::string name) {
        return object.AddComponent<Recorder>(log, std::move(name));
    }
    // The log so far, emptied.
    CallLog Take() { return std::exchange(log, {}); }
    // 1-based number of the frame now running (or the next to run, between frames).
    int FrameNumber() const { return static_cast<int>(engine.time.frameCount) + 1; }

    CallLog log;  // before the engine: it outlives the OnDisable/OnDestroy calls of the engine's teardown
    ManualClock clock;
    Engine engine{clock};

private:
    double origin = 0;  // clock reading where the current run of 1/60 s frames began
    int ticks = 0;      // 1/60 s frames since `origin`
};

}  // namespace tusk
