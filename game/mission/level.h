// Level: one hunting level — spawns the player, types the objective, holds the mission time and the target census.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;
class Template;
class Text;

// Sits on a level object that is shown only while its level is played. Every level of the scene is
// built with the scene, asleep and hidden, so a level counts as created when it is first shown: only
// then does it become `instance` and spawn the player, whose controls it hands to the mission.
class Level : public Component {
public:
    static void Describe(ComponentTypeBuilder<Level>& type);

    // The level shown (created) last; never cleared while its scene lives.
    static Ref<Level> instance;

    Ref<GameObject> PlayerSpawn;  // where the player's body is spawned, position and rotation
    const Template* PlayerPrefab = nullptr;
    // The last census: every active object tagged "Flesh", dead bodies included until removed.
    std::vector<Ref<GameObject>> Enemies;
    int RemainingEnemies = 0;
    std::string LevelHint;
    Ref<Text> CanvasHintText;
    std::string LevelObjective;
    Ref<Text> CanvasObjectiveText;
    float LevelTime = 0;      // seconds of mission time
    float typeSpeed = 0.05f;  // game seconds per typed character
    Ref<GameObject> okayButton;

    // Takes the census; none left wins the mission. Called at start and at each body removal.
    void UpdateEnemies();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Create();

    bool created = false;
};

}  // namespace tusk
