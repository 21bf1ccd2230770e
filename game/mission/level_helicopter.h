// LevelHelicopter: the helicopter levels' tables (targets, time, objective) and the counted tally of soldiers.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;
class Text;

// One per "GamePlay Heli" scene; every table holds an entry per helicopter level, indexed by
// "HeliLevelSelected". It must start before the controller, which reads `LevelTime` at its own start:
// the scene places it first. The tally drops at each death; the win check runs when a body is removed.
class LevelHelicopter : public Component {
public:
    static void Describe(ComponentTypeBuilder<LevelHelicopter>& type);

    static Ref<LevelHelicopter> Instance;

    int RemainingEnemies = 0;       // soldiers not yet killed
    std::vector<int> totalEnemies;  // per level
    float LevelTime = 0;            // the current level's mission time, seconds
    std::vector<float> totalTime;   // per level, seconds
    std::vector<std::string> LevelHint;  // per level; not shown in this mode
    Ref<Text> CanvasHintText;
    std::vector<std::string> LevelObjective;  // per level
    Ref<Text> CanvasObjectiveText;
    float typeSpeed = 0.05f;  // game seconds per typed character
    Ref<GameObject> okayButton;
    int currentLevel = 0;

    void OnEnemyKilled();
    // No soldier left: the mission is won. Called at start and at each body removal.
    void UpdateEnemies();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace tusk
