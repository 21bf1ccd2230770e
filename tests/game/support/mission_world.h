// MissionWorld: a headless engine with a progress store on a manual clock, and a small hunting scene built in code.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "engine/store/progress_store.h"
#include "tests/support/temp_dir.h"

namespace tusk {
class GameManager;
class IDamageable;
class Text;
}  // namespace tusk

namespace tusk::test {

// Builds objects of one scene under construction; every object is shown unless hidden.
class SceneMaker {
public:
    explicit SceneMaker(Scene& scene) : scene(scene) {}
    GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool active = true);
    Text* MakeText(const std::string& name, GameObject* parent, bool active = true);

private:
    Scene& scene;
};

// The player's body: a gun holder tagged "gun" with an ammunition read-out and three guns.
class PlayerTemplate final : public Template {
public:
    const std::string& Name() const override { return name; }
    Result<GameObject*> Build(Scene& scene, GameObject* parent) const override;
    mutable int built = 0;
    bool withControls = false;  // its own touch overlay ("Player Touch") and markers ("Player Markers")

private:
    std::string name = "Player";
};

struct HuntingSetup {
    int levelCount = 3;
    int targetsPerLevel = 2;
    float levelTime = 60;
    int gunPictures = 5;
    std::string objective = "Hunt";
    bool sceneControls = true;  // false: the scene sets no touch overlay or markers
    // Adds to each target (level index, target index) before the scene wakes.
    std::function<void(GameObject& target, int level, int index)> dressTarget;
};

class MissionWorld : public ::testing::Test {
protected:
    MissionWorld();

    // Frames of 1/60 s; whole seconds land on exact clock values.
    void Frames(int count);
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // Runs frames until `done` holds after one (at most `limit`); returns how many ran.
    int FramesUntil(const std::function<bool()>& done, int limit = 1200);
    // Adds the sound system (silent) with a short clip "tick"; before OpenHunting, so sources find it.
    void UseAudio();

    // Registers "GamePlay Main" (built from `setup`) and an empty "MainMenu", and opens the mission.
    void OpenHunting(const HuntingSetup& setup = {});
    // Dismisses the briefing and waits out the intro cut-scene: the clock runs from here.
    void StartClock();
    // Kills the shown level's targets (body shots first), then waits until the last body is removed.
    void KillTargets(int bodyShots, int headShots);
    // Wins the shown level: kills, waits out the win animation and continues past the gun-unlock panel.
    void WinMission(int bodyShots, int headShots);

    GameManager& Mission();
    // The shown level's targets, in scene order.
    std::vector<IDamageable*> Targets();
    GameObject& Named(const std::string& name);
    bool Shown(const std::string& name) { return Named(name).ActiveInHierarchy(); }
    const std::string& TextOf(const std::string& name);
    std::string SceneName() { return engine.ActiveScene().Name(); }

    std::optional<TempDir> soundsFolder;  // made by UseAudio
    ManualClock clock;
    Engine engine{clock};
    ProgressStore& store;
    PlayerTemplate player;

private:
    void BuildHunting(Scene& scene, const HuntingSetup& setup);
    void BuildSurroundings(SceneMaker& make, GameManager& mission, const HuntingSetup& setup);
    void BuildPanels(SceneMaker& make, GameManager& mission);
    void BuildWinPanel(SceneMaker& make, GameManager& mission);
    void BuildGunUnlockPanel(SceneMaker& make, GameManager& mission, int gunPictures);
    void BuildLevels(SceneMaker& make, GameManager& mission, const HuntingSetup& setup);

    int ticks = 0;
};

}  // namespace tusk::test
