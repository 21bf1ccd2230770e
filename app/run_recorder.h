// RunRecorder: writes a recording while the game plays — the input that reached the game, the script's
// actions, the ad network's decisions and each frame's clock, with a state check each second of play.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/recording.h"
#include "app/run_state.h"
#include "engine/core/input_event.h"

namespace tusk {

class Engine;

class RunRecorder final : public InputTap {
public:
    // Starts tapping the engine's input; `state` takes the checks. Stops tapping when destroyed.
    RunRecorder(Engine& engine, RecordingFile file, RunState& state);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Around each frame of the loop: StartFrame before anything of the frame (script actions come
    // after it), FrameRan after Engine::Frame with the clock reading the frame ran on.
    void StartFrame();
    void FrameRan(double clockSeconds);
    // Writes the last frames and the digest; false, with the log saying why, when the file failed.
    bool Finish();

    void Seen(const InputEvent& event) override;
    void ScriptActed(const ScriptAction& action);
    void Clicked(const std::string& objectName);
    void AdDecided(const std::string& decision);

    uint64_t Frames() const { return frames; }
    size_t BytesWritten() const { return file.BytesWritten(); }

private:
    void Write(const Result<void>& written);

    Engine& engine;
    RecordingFile file;
    RunState& state;
    RecordedFrame current;
    std::vector<RecordedFrame> pending;  // the frames since the last check
    uint64_t frames = 0;
    double nextCheckSeconds = 1;  // on the real clock: a second of play, whatever the game speed
    bool touchesEmpty = true;     // an empty touch list repeated changes nothing and is left out
    bool failed = false;
};

}  // namespace tusk
