// LevelJeep: one jeep level — its soldiers released five at a time, a counted tally, the objective and the late advance.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;
class Text;

// Sits on a level object of "GamePlay Running" that is shown only while its level is played. Like the
// hunting level it counts as created when first shown, and only then becomes `Instance`, since every
// level of the scene is built (asleep and hidden) with it.
//
// The tally is a count, not a census: it starts at the number of soldiers and falls by one at each death;
// the win check runs only when a body is removed, so the last soldier's fall is seen before the win.
class LevelJeep : public Component {
public:
    static void Describe(ComponentTypeBuilder<LevelJeep>& type);

    static constexpr int kMostOutAtOnce = 5;

    // The level shown (created) last.
    static Ref<LevelJeep> Instance;

    std::vector<Ref<GameObject>> Enemies;  // every soldier of the level, in release order
    int RemainingEnemies = 0;              // not yet killed, queued ones included
    std::deque<Ref<GameObject>> InactiveEnemiesQueue;  // held back until a death lets the next one out
    float LevelTime = 0;  // seconds of mission time
    std::string LevelHint;
    Ref<Text> CanvasHintText;
    std::string LevelObjective;
    Ref<Text> CanvasObjectiveText;
    float typeSpeed = 0.05f;  // game seconds per typed character
    Ref<GameObject> okayButton;
    bool isTrue = false;  // the advance: set by the jeep controller once half the mission time is gone
    float speed = 4;      // advance, metres per game second

    // A soldier has died: the tally falls and the next queued soldier comes out at once.
    void OnEnemyKilled();
    // At start and after each body removal: none left wins the mission (once).
    void UpdateEnemies();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void HoldBackAllButFive();

    bool created = false;
};

}  // namespace tusk
