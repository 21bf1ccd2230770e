// MenuWorld: a headless engine with an in-memory progress store on a manual clock, for menu scenes built in code.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/store/progress_store.h"
#include "tests/support/temp_dir.h"

namespace tusk {
class Button;
class Text;
}  // namespace tusk

namespace tusk::test {

class MenuWorld : public ::testing::Test {
protected:
    MenuWorld();

    // Frames of 1/60 s, so whole seconds land on exact clock values.
    void Frames(int count);
    // Adds the (silent) sound system; before the scene opens, so its sources find it.
    void UseAudio();

    // Registers `name` built by `build`, and empty scenes for every scene the menu may load; opens `name`.
    void Open(const std::string& name, int buildIndex, std::function<void(Scene&)> build);

    GameObject& Make(Scene& scene, const std::string& name, GameObject* parent = nullptr, bool active = true);
    Text& MakeText(Scene& scene, const std::string& name);
    Button& MakeButton(Scene& scene, const std::string& name, GameObject* parent = nullptr);

    std::string SceneName() { return engine.ActiveScene().Name(); }

    ManualClock clock;
    Engine engine{clock};
    ProgressStore& store;

private:
    std::optional<TempDir> soundsFolder;  // made by UseAudio
    int ticks = 0;
};

}  // namespace tusk::test
