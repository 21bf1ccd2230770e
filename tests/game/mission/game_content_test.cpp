// The game's components in content: fields by their code names and buttons bound to the controller's methods.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "game/combat/i_damageable.h"
#include "game/mission/level.h"
#include "game/game_components.h"
#include "game/mission/game_manager.h"
#include "game/mission/win_fail_animation.h"
#include "tests/engine/content/content_folder.h"
#include "tests/game/support/mission_world.h"

namespace tusk::test {
namespace {

// The first level without an intro timeline: the briefing comes at once.
constexpr const char* kMissionScene = R"({
  "scene": "GamePlay Main", "buildIndex": 2,
  "objects": [
    {"id": "mission", "name": "Mission",
     "components": [{"type": "GameManager", "levels": ["level"], "PausePanel": "pause",
                     "ObjectivePanel": "briefing", "timerText": "timer", "EnemiesLeftTxt": "left",
                     "gunImages": ["gun0", "gun1"], "skyBox1M1": "dusk"}]},
    {"id": "briefing", "name": "Briefing", "active": false},
    {"id": "pause", "name": "Pause Panel", "active": false},
    {"id": "timer", "name": "Timer", "components": [{"type": "Text"}]},
    {"id": "left", "name": "Left", "components": [{"type": "Text"}]},
    {"id": "gun0", "name": "Gun 0"}, {"id": "gun1", "name": "Gun 1"},
    {"id": "pauseButton", "name": "Pause Button",
     "components": [{"type": "Button",
                     "onClick": [{"target": "mission", "component": "GameManager", "method": "PauseGame"}]}]},
    {"id": "level", "name": "Level", "active": false,
     "components": [{"type": "Level", "LevelTime": 90, "LevelObjective": "Go", "typeSpeed": 0.1}],
     "children": [{"id": "deer", "name": "Deer", "tag": "Flesh",
                   "components": [{"type": "IDamageable", "TotalHealth": 150}]}]},
    {"id": "win", "name": "Win", "active": false,
     "components": [{"type": "WinFailAnimation", "countSpeed": 10, "coinText": "timer"}]}
  ]
})";

// Loads a mission scene from JSON and checks that its field names and button bindings reach live
// components. The constructor registers the component types and writes the scene file. The test
// then loads the folder, asks the library for problems, registers the scenes with an engine and
// opens the mission. Types have to be registered before the load, because the JSON names them. The
// registry is declared before the library that is constructed from it, and must stay so.
class GameContent : public ::testing::Test {
protected:
    GameContent() {
        RegisterUiComponents(registry);
        RegisterGameComponents(registry);
        folder.Write("scenes/mission.json", kMissionScene);
    }

    ContentFolder folder;
    ComponentRegistry registry;
    ContentLibrary library{registry};
};

TEST_F(GameContent, MissionScene_LoadsItsFieldsAndBindsItsButtons) {
    ASSERT_TRUE(library.Load(folder.Path()));
    EXPECT_THAT(library.LoadErrors(), ::testing::IsEmpty());
    // A second pass after loading: the load errors and the problems found by this check are
    // separate lists, and both have to be empty.
    const std::vector<std::string> problems = library.CheckAll();
    EXPECT_THAT(problems, ::testing::IsEmpty());

    // Declared before the engine that refers to it, so it is also destroyed after it.
    ManualClock clock;
    Engine engine{clock};
    engine.AddSystem(ProgressStore::InMemory());
    // OpenScene finds a scene by its name, so the content's scenes have to be registered first.
    library.RegisterScenes(engine);
    ASSERT_TRUE(engine.OpenScene("GamePlay Main"));
    // The second frame is needed for the "1 / 1" below: a level counts its targets in the frame
    // after it is shown.
    for (int frame = 0; frame < 2; ++frame) {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }
    GameManager& mission = *GameManager::instance;
    EXPECT_EQ(mission.gunImages.size(), 2u);
    EXPECT_EQ(mission.skyBox1M1, "dusk");
    // The controller has taken over the LevelTime of the one level listed in its "levels" field.
    EXPECT_FLOAT_EQ(mission.totalTime, 90);
    EXPECT_TRUE(engine.Find("Briefing", true)->ActiveSelf());
    // The level holds a single deer, so one of one is left.
    EXPECT_EQ(engine.Find("Left")->GetComponent<Text>()->text, "1 / 1");
    EXPECT_FLOAT_EQ(Level::instance->typeSpeed, 0.1f);
    EXPECT_FLOAT_EQ(engine.Find("Deer")->GetComponent<IDamageable>()->TotalHealth, 150);
    // This object stays inactive in the scene, hence the true argument in the lookup. Its fields
    // are filled all the same.
    EXPECT_FLOAT_EQ(engine.Find("Win", true)->GetComponent<WinFailAnimation>()->countSpeed, 10);

    // Goes through the onClick entry in the JSON, not a direct call. A stopped clock and a visible
    // panel show that target, component and method were all resolved, and the PausePanel reference
    // with them.
    engine.Find("Pause Button")->GetComponent<Button>()->Click();
    EXPECT_EQ(engine.time.timeScale, 0);
    EXPECT_TRUE(engine.Find("Pause Panel", true)->ActiveSelf());
}

}  // namespace
}  // namespace tusk::test
