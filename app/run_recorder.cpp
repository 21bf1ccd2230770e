// RunRecorder: frames into the recording file, a chunk per second of play.
#include "app/run_recorder.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tusk {

// Gathers a frame's input, actions and ad decisions in `current`, which FrameRan closes and moves
// to `pending`. Each time the unscaled clock passes a whole second, the pending frames go to the
// file with a state check, and Finish writes the rest with the digest. The engine holds a pointer
// to this object until the destructor clears it, so the engine must outlive it.
RunRecorder::RunRecorder(Engine& engine, RecordingFile file, RunState& state)
    : engine(engine), file(std::move(file)), state(state) {
    engine.input.SetTap(this);
}

RunRecorder::~RunRecorder() { engine.input.SetTap(nullptr); }

void RunRecorder::StartFrame() { current = RecordedFrame{}; }

void RunRecorder::FrameRan(double clockSeconds) {
    current.clockSeconds = clockSeconds;
    current.gameDeltaSeconds = engine.time.deltaTime;
    pending.push_back(std::move(current));
    current = RecordedFrame{};
    ++frames;
    // The tolerance lets a clock at 0.9999999999 count as a full second. A long frame that ends at
    // 3.2 moves the next check to 4 and writes one chunk.
    if (engine.time.unscaledTime + 1e-9 < nextCheckSeconds) return;
    while (nextCheckSeconds <= engine.time.unscaledTime + 1e-9) nextCheckSeconds += 1;
    Write(file.AddSecond(pending, state.TakeCheck(frames - 1)));
    pending.clear();
}

bool RunRecorder::Finish() {
    Write(file.Finish(pending, state.Digest(frames)));
    pending.clear();
    return !failed;
}

void RunRecorder::Write(const Result<void>& written) {
    // Only the first failure is logged; Finish reports it through `failed`.
    if (written || failed) return;
    failed = true;
    log::Write(written.ErrorMessage());
}

void RunRecorder::Seen(const InputEvent& event) {
    if (const auto* touches = std::get_if<TouchesEvent>(&event)) {
        if (touches->touches.empty() && touchesEmpty) return;
        touchesEmpty = touches->touches.empty();
    }
    current.input.emplace_back(event);
}

void RunRecorder::ScriptActed(const ScriptAction& action) { current.beforeFrame.push_back(action); }

void RunRecorder::Clicked(const std::string& objectName) { current.input.emplace_back(UiClick{objectName}); }

void RunRecorder::AdDecided(const std::string& decision) { current.adDecisions.push_back(decision); }

}  // namespace tusk
