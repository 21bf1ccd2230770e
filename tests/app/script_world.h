// ScriptWorld: a headless engine with the systems a script drives (scripted input, UI, an in-memory store),
// and a way to play a script on it as the game loop does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/script_runner.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "engine/ui/ui_system.h"

namespace tusk {

class ScriptWorld : public ::testing::Test {
protected:
    ScriptWorld() {
        log::SetEchoToStderr(false);
        scripted = &engine.AddSystem(std::make_unique<ScriptedInput>());
        engine.AddSystem(std::make_unique<UiSystem>(engine));
        store = &engine.AddSystem(ProgressStore::InMemory());
    }

    // Plays the script to its end the way the game loop does, a 1/60 s frame at a time; returns what it printed.
    std::string Play(const std::string& text) {
        auto commands = ParseScript(text, "s.txt");
        EXPECT_TRUE(commands) << commands.ErrorMessage();
        runner = std::make_unique<ScriptRunner>(commands.Value(), "s.txt", engine, *store, *scripted, out);
        for (int frame = 1; runner->BeforeFrame(); ++frame) {
            clock.Set(frame / 60.0);
            engine.Frame();
        }
        return out.str();
    }

    ManualClock clock;
    Engine engine{clock};
    ScriptedInput* scripted = nullptr;
    ProgressStore* store = nullptr;
    std::ostringstream out;
    std::unique_ptr<ScriptRunner> runner;
};

}  // namespace tusk
