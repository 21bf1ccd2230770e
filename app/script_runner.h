// Runs an automation script between frames: advances, clicks, key presses, speed, the hunting bot, ads, and prints.
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/recording.h"
#include "app/script.h"
#include "engine/core/engine_system.h"

namespace tusk {

class Engine;
class GameObject;
class HuntingBot;
class LocalAdNetwork;
class ProgressStore;
class RunRecorder;

// What a script does between frames and what a replay does again: the game speed, the hunting bot
// (added to the running scene, or its mode changed), the shown ad's close button. False, with
// `whyNot`, when the ad cannot be closed.
bool PerformScriptAction(Engine& engine, const ScriptAction& action, std::string* whyNot = nullptr);
// Clicks the button or toggle on the object of that name; false, with `whyNot`, when there is none.
bool ClickNamed(Engine& engine, const std::string& objectName, std::string* whyNot);

// Applies a script's clicks and key presses in the input phase of the frame after the command.
// Added to the engine before the UI so its clicks take the same road as a real press.
class ScriptedInput final : public EngineSystem {
public:
    void PollEvents(Engine& engine) override;
    void Queue(std::function<void(Engine&)> action) { pending.push_back(std::move(action)); }
    void QueueNextFrame(std::function<void(Engine&)> action) { later.push_back(std::move(action)); }

private:
    std::vector<std::function<void(Engine&)>> pending, later;
};

class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName, Engine& engine, ProgressStore& store,
                 ScriptedInput& input, std::ostream& out);

    // Call before each frame. Runs commands until one lets frames pass; false once the script
    // has ended or failed (see Failure), and the loop should stop.
    bool BeforeFrame();
    // A failure reported by a queued action (a click on an inactive button, say).
    void Fail(int line, const std::string& message);
    const std::optional<std::string>& Failure() const { return failure; }
    // Every action and click from now on also goes into the recording.
    void RecordInto(RunRecorder& into) { recorder = &into; }

private:
    bool Run(const ScriptCommand& command);  // true when the command lets frames pass
    GameObject* FindNamed(const ScriptCommand& command);
    // The bot an earlier command added to the running scene, if it is still there.
    bool Perform(const ScriptAction& action, std::string* whyNot = nullptr);
    void RunAd(const ScriptCommand& command);
    // True while an "ad wait" or "ad watch" still lets frames pass; ends the watch by closing the ad.
    bool AdWaitGoesOn();
    // True while a "review wait" or "review close" still waits for the rating dialog; a close then
    // presses its "Not now".
    bool ReviewWaitGoesOn();

    std::vector<ScriptCommand> commands;
    std::string fileName;
    Engine& engine;
    ProgressStore& store;
    ScriptedInput& input;
    std::ostream& out;
    size_t next = 0;
    long long framesLeft = 0;
    double realTimeUntil = -1;
    // An "ad wait" (until an ad is shown, within a frame limit) or "ad watch" (until the shown ad has ended).
    struct AdWait {
        bool watch = false;
        long long framesLeft = 0;
        long long limit = 0;
        int line = 0;
    };
    std::optional<AdWait> adWait;
    struct ReviewWait {
        bool close = false;
        long long framesLeft = 0;
        int line = 0;
    };
    std::optional<ReviewWait> reviewWait;
    std::optional<std::string> failure;
    RunRecorder* recorder = nullptr;
};

}  // namespace tusk
