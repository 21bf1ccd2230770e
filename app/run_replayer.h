// RunReplayer: plays a recording back — each frame's clock, script actions and input as recorded — and
// stops at the first frame whose game clock, ad decisions or state check differs from the recording.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/recording.h"
#include "app/run_state.h"
#include "engine/core/engine_system.h"

namespace tusk {

class Engine;

// Feeds the recorded input of the frame being replayed, in the input phase where the platform's and
// the script's would go (add it to the engine in their place, before the UI).
class ReplayInput final : public EngineSystem {
public:
    void PollEvents(Engine& engine) override;
    void Feed(const std::vector<FrameInput>* input) { frameInput = input; }

private:
    const std::vector<FrameInput>* frameInput = nullptr;
};

class RunReplayer {
public:
    RunReplayer(Engine& engine, const Recording& recording, ReplayInput& input, RunState& state);

    // Before each frame: false once every recorded frame has run. Otherwise performs the frame's script
    // actions and hands its input to ReplayInput; the loop then sets its clock to ClockSeconds().
    bool BeforeFrame();
    double ClockSeconds() const;
    // After the frame: what differed from the recording, naming the frame, or nullopt.
    std::optional<std::string> AfterFrame();
    void AdDecided(const std::string& decision) { adDecisions.push_back(decision); }

    // After the last frame: this run's digest, and how it differs from the recorded one.
    RunDigest Digest() const { return state.Digest(next); }
    std::optional<std::string> DigestDifference() const;
    uint64_t FramesPlayed() const { return next; }

private:
    std::optional<std::string> FrameDifference(const RecordedFrame& recorded);

    Engine& engine;
    const Recording& recording;
    ReplayInput& input;
    RunState& state;
    uint64_t next = 0;  // the frame to play next
    size_t nextCheck = 0;
    std::vector<std::string> adDecisions;
};

}  // namespace tusk
