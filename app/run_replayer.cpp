// RunReplayer: the recorded frames fed back, and each compared as it ends.
#include "app/run_replayer.h"

#include <fmt/format.h>

#include "app/script_runner.h"
#include "engine/core/engine.h"

namespace tusk {

// Drives an engine from a recording, one frame per round. BeforeFrame performs the script actions
// and hands over the input, PollEvents applies it inside the engine's frame, and AfterFrame
// compares the outcome and advances `next`. ClockSeconds and AfterFrame read the frame at `next`,
// so they may run only after BeforeFrame returned true. The recording is held by reference and
// must outlive the replay.
void ReplayInput::PollEvents(Engine& engine) {
    if (!frameInput) return;
    for (const FrameInput& input : *frameInput) {
        if (const auto* event = std::get_if<InputEvent>(&input)) {
            std::visit([&engine](const auto& e) { engine.input.Apply(e); }, *event);
        } else {
            // A click that failed when recorded ended that run; one that fails now shows as a divergence.
            ClickNamed(engine, std::get<UiClick>(input).objectName, nullptr);
        }
    }
    // Dropped once applied, so another poll without a new Feed does not repeat the input.
    frameInput = nullptr;
}

RunReplayer::RunReplayer(Engine& engine, const Recording& recording, ReplayInput& input, RunState& state)
    : engine(engine), recording(recording), input(input), state(state) {}

bool RunReplayer::BeforeFrame() {
    if (next >= recording.frames.size()) return false;
    const RecordedFrame& frame = recording.frames[next];
    for (const ScriptAction& action : frame.beforeFrame) PerformScriptAction(engine, action);
    input.Feed(&frame.input);
    adDecisions.clear();
    return true;
}

double RunReplayer::ClockSeconds() const { return recording.frames[next].clockSeconds; }

std::optional<std::string> RunReplayer::FrameDifference(const RecordedFrame& recorded) {
    if (engine.time.deltaTime != recorded.gameDeltaSeconds)
        return fmt::format("the game clock moved {} s here, {} s in the recording", engine.time.deltaTime,
                           recorded.gameDeltaSeconds);
    // Runs to the longer list, so a missing or extra decision counts too. Decisions are quoted and
    // the absent mark is not, which keeps a decision named none apart from no decision.
    for (size_t i = 0; i < std::max(adDecisions.size(), recorded.adDecisions.size()); ++i) {
        const std::string here = i < adDecisions.size() ? "\"" + adDecisions[i] + "\"" : "none";
        const std::string there = i < recorded.adDecisions.size() ? "\"" + recorded.adDecisions[i] + "\"" : "none";
        if (here != there) return fmt::format("the ad network decided {} here, {} in the recording", here, there);
    }
    // TakeCheck moves its own baseline, so it runs only at frames that have a recorded check;
    // otherwise the two sides would report changes over different spans.
    if (nextCheck < recording.checks.size() && recording.checks[nextCheck].frame == next)
        return state.Difference(state.TakeCheck(next), recording.checks[nextCheck++]);
    return std::nullopt;
}

std::optional<std::string> RunReplayer::AfterFrame() {
    const RecordedFrame& recorded = recording.frames[next];
    std::optional<std::string> differs = FrameDifference(recorded);
    // Advanced even on a difference, so Digest counts this frame; the message therefore names
    // `next - 1`.
    ++next;
    if (!differs) return std::nullopt;
    return fmt::format("the replay diverged at frame {} ({:.2f} s of play): {}", next - 1, engine.time.unscaledTime,
                       *differs);
}

std::optional<std::string> RunReplayer::DigestDifference() const {
    return tusk::DigestDifference(Digest(), recording.digest);
}

}  // namespace tusk
