// GameManagerHeli: runs one helicopter mission — set-up, briefing, clock, the gunner's set-ups, win, fail, revive.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/mission/mission_flow.h"
#include "game/mission/mission_offers.h"
#include "game/mission/mission_panels.h"
#include "game/mission/mission_seam.h"
#include "game/progress/progress_keys.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class AudioListener;
class AudioSource;
class GameObject;
class Image;
class ProgressStore;
class Slider;
class TargetMarkers;
class Text;

// One per "GamePlay Heli" scene, built on the hunting controller's plan from the same mission pieces:
// the clock starts at set-up (it runs through the briefing), the level is a spawn group shown when the
// briefing is dismissed, the gunner's set-up follows the parity of the level, the gunner can die, the lose
// panel freezes the game, and no advertisement is asked for on the way out.
//
// The helicopter level object (LevelHelicopter) starts first and holds the level's tables; the soldiers
// report their deaths and removals through the mission seam.
class GameManagerHeli : public MissionSeam {
public:
    static void Describe(ComponentTypeBuilder<GameManagerHeli>& type);

    static Ref<GameManagerHeli> Instance;

    Ref<GameObject> WinPanel, LosePanel, PausePanel, ObjectivePanel;
    Ref<GameObject> touchControls;
    Ref<GameObject> canvasMain;  // the in-mission HUD
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> doubleCoinsButton;
    Ref<Slider> loadingBar;
    std::vector<Ref<GameObject>> promo;  // not used in this mode
    Ref<GameObject> promoP;              // not used in this mode
    bool startTimer = false;             // the mission clock runs
    Ref<AudioSource> BG1, BG2;           // the helicopter's two loops
    Ref<Text> EnemiesLeftTxt;
    Ref<Text> lvlNumTxt;  // optional
    float currentTime = 0;  // the level's time, copied at set-up
    int TotalEnemies = 0;
    int currentLevelIndex = 0;
    Ref<Text> winTimeText, failTimeText;
    Ref<Text> winbodyShotText, failbodyShotText;
    Ref<Text> winheadShotText, failheadShotText;
    Ref<Text> wincoinsText, failcoinsText;
    float totalTime = 0;  // game seconds of mission time left
    Ref<Text> timerText;
    int coins = 0;  // mission coins, fixed by SetTexts
    float timeGet = 0;
    float elapsedTime = 0;  // game seconds played while the clock ran
    bool HasWon = false;
    int bodyShotsC = 0;  // raised by the soldiers as they die
    int headShotsC = 0;
    // Sky looks (names of the renderer's looks) by level group: 0, 3, 6, 9; 1, 4, 7; 2, 5, 8 and from 10 on.
    std::vector<std::string> skyboxes;
    std::vector<Ref<GameObject>> spawns;  // each level's soldier group; its length is the number of levels
    std::vector<Ref<AudioSource>> AS;     // collected at set-up
    Ref<AudioListener> AL;
    std::vector<Ref<GameObject>> soldiers;  // the gunner's set-ups: 0 for even levels, 1 for odd ones
    Ref<GameObject> bodyShot, headShot;     // kill indicators
    Ref<GameObject> helicopterObject;       // carries the player mount, the flight animator and the hull
    Ref<GameObject> helicopterInside;       // the cabin
    RoutineHandle failSequence;  // the running revive countdown, so the revive can stop exactly that one
    Ref<GameObject> failRevivePanel;
    Ref<Text> failReviveText;
    Ref<Image> reviveImage;
    Ref<Text> failReason;
    Ref<GameObject> winA;
    Ref<GameObject> snowParticle;
    Ref<TargetMarkers> targetMarkers;  // switched on and off as a whole

    static std::string FormatTime(float seconds);

    // The mission seam.
    void ReportKill(KillKind kind, KillCounter counter) override;
    void ReportFailure(const std::string& reason) override;
    void ReportBodyRemoved() override;
    void ReportTargetDown() override;
    void ReportCensus(int) override {}
    void ReportPlayerSpawned(GameObject&) override {}
    bool InPlay() const override { return flow.Running(); }
    std::optional<int> TargetsLeft() const override;

    void GameLose();
    // Stops the clock and starts the win sequence, once per mission (see MissionFlow).
    void Win();
    void updateTotalEnemiesText();

    // Rewarded offers and the reward steps the ad broker calls once a reward is earned.
    void CanStopFailRevive();
    void AfterCanStopFailRevive();
    void DoubleCoins();
    void AfterDoubleCoins();
    void Skip();
    void AfterSkip();

    // Bound to the scene's controls.
    void onObjectiveDisable();
    void Next();
    void Restart();
    void Home();
    void PauseGame();
    void ResumeGame();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ListenForKitPause();
    void KitPause();
    bool RunsUnpaused() const;
    void StartFunc();
    void DressLevel(int levelIndex);
    void CheckMuteStatus();
    void DisableMarkersWithDelay() { panels.SetMarkersOn(false); }
    void PlayLoops();
    void SetTexts();
    void LoadingScreen(std::string sceneName);
    ProgressStore& Progress() const;
    int LevelNumber() const { return currentLevelIndex + 1; }

    Routine FailSequence();
    Routine WinAfter();
    Routine VictoryPanelDisable();
    Routine LoadNextLevel(std::string sceneName);

    bool leaving = false;  // a loading bar is up: the scene is on its way out

    // Bound to the fields above, which outlive them.
    MissionFlow flow = MissionFlow::Of(*this);
    MissionPanels panels = MissionPanels::Of(*this);
    MissionOffers offers{{game_mode::kHelicopter, "CanStopFailReviveMode3", "RewardedFailReviveMode3", "SkipLevelHeli_",
                          "HeliDoubleCoins", "ShowRewardedHeliSkipLevel"}};
};

}  // namespace tusk
