// GameManagerRunner: runs one jeep mission — set-up and dressing, briefing, intro, clock with the late advance, win, fail, free revive and leaving.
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

// One per "GamePlay Running" scene. The jeep level object and the combat pieces reach it as the current
// mission seam; the level object, the gun-unlock panel, the result-panel count-up and the broker through
// `Instance`. It follows the hunting controller's plan through the same flow, panels and offers, with
// the jeep's differences: the level is "JeepLevelSelected", the sky and snow go by level group, the
// targets are the jeep level's soldier list, the level starts to advance once half of the time is gone,
// the revive is free and sets the clock to 30 s, and the lose panel freezes the game.
//
// The player rides in the scene from the start (nothing spawns it); its controls are taken at start.
class GameManagerRunner : public MissionSeam {
public:
    static void Describe(ComponentTypeBuilder<GameManagerRunner>& type);

    static constexpr float kReviveSeconds = 30;  // the clock after a revive, whatever was left
    static constexpr double kWinDelaySeconds = 1.5;  // game time between the last removal and the win animation

    static Ref<GameManagerRunner> Instance;

    Ref<GameObject> WinPanel, LosePanel, PausePanel, ObjectivePanel;
    Ref<GameObject> touchControls;  // the touch overlay's root; the player's own when the scene sets none
    Ref<GameObject> canvasMain;     // the in-mission HUD
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> doubleCoinsButton;
    Ref<Slider> loadingBar;
    std::vector<Ref<GameObject>> promo;  // each level's intro scene, shown for 5 s after the briefing
    Ref<GameObject> promoP;              // the overlay shown with it
    std::vector<Ref<GameObject>> levels;  // index = level index; each carries its LevelJeep
    bool startTimer = false;
    Ref<AudioSource> BG1, BG2;
    Ref<Text> EnemiesLeftTxt;
    Ref<Text> lvlNumTxt;  // optional
    float currentTime = 0;  // the level's full time, copied at set-up
    int TotalEnemies = 0;   // every soldier of the level, queued ones included
    int currentLevelIndex = 0;
    Ref<Text> winTimeText, failTimeText;
    Ref<Text> winbodyShotText, failbodyShotText;
    Ref<Text> winheadShotText, failheadShotText;
    Ref<Text> wincoinsText, failcoinsText;
    Ref<GameObject> GunUnlockPanel;
    float totalTime = 0;  // game seconds of mission time left
    Ref<Text> timerText;
    int coins = 0;
    float timeGet = 0;      // the level's time when the clock started: the half-time rule's measure
    float elapsedTime = 0;  // game seconds played while the clock ran
    bool HasWon = false;
    int bodyShotsC = 0;
    int headShotsC = 0;
    // Sky looks (names of the renderer's looks) by level group: 0, 3, 6 / 1, 4 / 2, 5.
    std::vector<std::string> skyboxes;
    Ref<GameObject> bodyShot, headShot;  // kill indicators the soldiers show
    std::vector<Ref<GameObject>> gunImages;  // the gun-unlock panel's pictures; their count sets its schedule
    std::vector<Ref<GameObject>> gunLockImages;
    std::vector<Ref<AudioSource>> AS;  // collected at set-up
    Ref<AudioListener> AL;
    Ref<GameObject> failRevivePanel;
    Ref<Text> failReviveText;
    Ref<Image> reviveImage;
    Ref<GameObject> winAnimation;
    RoutineHandle failSequence;  // the running revive countdown, so the revive can stop exactly that one
    Ref<Text> failReason;
    Ref<Text> ammoText;  // magazine "/" reserve, written on every refresh of the gun's read-out
    Ref<GameObject> snowParticles;
    Ref<GameObject> winA;
    // The target-marker overlay, switched on and off as a whole; the player's own when the scene sets none.
    Ref<TargetMarkers> targetMarkers;

    static std::string FormatTime(float seconds);

    // The mission seam.
    void ReportKill(KillKind kind, KillCounter counter) override;
    // Fails only a running, undecided mission, whose clock it stops first: the empty gun reports every frame.
    void ReportFailure(const std::string& reason) override;
    void ReportBodyRemoved() override;
    void ReportCensus(int) override {}
    void ReportPlayerSpawned(GameObject& player) override { TakePlayerControls(player); }
    void ReportTargetDown() override;
    void ReportAmmo(int magazine, int reserve) override;
    bool InPlay() const override { return flow.Running(); }
    std::optional<int> TargetsLeft() const override;

    // Mission outcomes.
    void GameLose();
    void Win() { WinOnce(); }
    // The last body removed: the win starts once per mission, however many removals find none left, and
    // not behind a failure (the first of win and failure decides; a revive reopens the mission).
    void WinOnce();
    void ContinueWinFunction();
    void updateTotalEnemiesText();

    // Rewarded offers and the reward steps the ad broker calls once a reward is earned.
    void DoubleCoins();
    void AfterDoubleCoins();
    void Skip();
    void AfterSkip();

    // Bound to the scene's controls.
    void onObjectiveDisable();
    void CanStopFailRevive();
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
    void DressLevel(int levelIndex);
    void TakePlayerControls(GameObject& player);
    void StartFunc();
    void StartTimeBool();
    void ApplyHalfTimeRule() const;
    void SetTexts();
    void ShowTouchControls(bool show) const;
    void LoadingScreen(std::string sceneName);
    bool MissionRunsUnpaused() const;
    void KitPause();
    void CheckMuteStatus();
    void DisableHudCanvasWithDelay();
    ProgressStore& Progress() const;
    int LevelNumber() const { return currentLevelIndex + 1; }

    Routine FirstStartFunc();
    Routine FailSequenceRoutine();
    Routine WinAfter();

    bool leaving = false;  // a loading bar is up: the scene is on its way out

    MissionFlow flow = MissionFlow::Of(*this);
    MissionPanels panels = MissionPanels::Of(*this);
    MissionOffers offers{{game_mode::kJeep, "", "", "SkipLevelJeep_", "JeepDoubleCoins", "JeepSkipLevel"}};
};

}  // namespace tusk
