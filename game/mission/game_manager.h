// GameManager: runs one hunting mission — set-up, briefing, clock, win and fail sequences, revive and leaving.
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
class AmmoReadout;
class AudioListener;
class AudioSource;
class GameObject;
class Image;
class ProgressStore;
class Slider;
class TargetMarkers;
class Text;
class TimelinePlayer;

// One per "GamePlay Main" scene. The level object and the combat pieces reach it as the current mission
// seam; the gun-unlock panel and the result-panel count-up through `instance`.
//
// It holds the fields its scene binds and puts them through the mission pieces shared by every mode's
// controller: the flow (clock, latch, revive countdown, win animation), the panels (HUD, pause, result
// figures) and the offers (rewarded offers and ad steps). The intro cut-scene wait, the win panel's short
// delay and the loading bar run on game time.
//
// Ad steps (MREC, interstitials, rewarded requests) are made only while AdsAvailable(); the broker calls
// the offers' reward steps (After...) once their reward is earned.
class GameManager : public MissionSeam {
public:
    static void Describe(ComponentTypeBuilder<GameManager>& type);

    static Ref<GameManager> instance;

    std::vector<Ref<GameObject>> levels;     // index = level index
    std::vector<Ref<GameObject>> cutScenes;  // each level's intro cut-scene
    std::vector<Ref<GameObject>> Mode1ParentLevel;  // four environment roots, by level index mod 4
    // Sky looks for level index mod 4 = 0, 1, 2, 3 (names of the renderer's looks).
    std::string skyBox1M1, skyBox1M2, skyBox1M3, skyBox1M4;
    Ref<TimelinePlayer> promoTimeline;  // the intro before level index 0
    Ref<GameObject> promo;              // shows (and so plays) that intro
    Ref<GameObject> canvasMain;         // the in-mission HUD
    Ref<GameObject> touchControls;  // the touch overlay's root; the player's own when the scene sets none
    Ref<GameObject> WinPanel, LosePanel, PausePanel, ObjectivePanel, LoadingPanel;
    Ref<Slider> loadingBar;
    Ref<Text> loadingText;
    Ref<GameObject> GunUnlockPanel;
    Ref<Text> EnemiesLeftTxt;
    int TotalEnemies = 0;  // targets when the level was set up
    Ref<Text> lvlNumTxt;   // optional
    Ref<GameObject> HudNavCanvas;
    int CurrentLevelIndex = 0;
    Ref<AudioSource> BG1, BG2;  // the two background loops
    bool HasWon = false;
    std::vector<Ref<GameObject>> gunImages;  // the gun-unlock panel's pictures; their count sets its schedule
    std::vector<Ref<GameObject>> gunLockImages;
    float totalTime = 0;    // game seconds of mission time left
    float currentTime = 0;  // the level's full time
    Ref<Text> timerText;
    std::vector<Ref<AudioSource>> AS;  // every audio source of the scene, collected at set-up
    Ref<AudioListener> AL;
    int coins = 0;  // mission coins, fixed by SetTexts
    Ref<GameObject> promoImage;
    Ref<GameObject> doubleCoinsButton;
    Ref<Text> winTimeText, failTimeText;
    Ref<Text> winbodyShotText, failbodyShotText;
    Ref<Text> winheadShotText, failheadShotText;
    Ref<Text> wincoinsText, failcoinsText;
    bool startTimer = false;
    float elapsedTime = 0;  // game seconds played while the clock ran
    float timeGet = 0;
    int bodyShotsC = 0;  // raised by the targets as they die
    int headShotsC = 0;
    Ref<GameObject> bodyShot, headShot;  // kill indicators the targets show
    Ref<GameObject> failRevivePanel;
    Ref<Text> failReviveText;
    Ref<Image> reviveImage;
    Ref<GameObject> allWeapons;  // the player's gun holder, looked up at a revive
    RoutineHandle failSequence;  // the running revive countdown, so the revive can stop exactly that one
    Ref<Text> failReason;
    Ref<GameObject> winAnimation;
    Ref<GameObject> winA;
    // The target-marker overlay, switched on and off as a whole; the player's own when the scene sets none.
    Ref<TargetMarkers> targetMarkers;

    // "01:35" for 95.5 s: whole minutes and seconds, two digits each (negative times read as zero).
    static std::string FormatTime(float seconds);

    // The player's body the level has just spawned. The kit's touch overlay and target markers come with
    // it: they become `touchControls` and `targetMarkers` where the scene sets none, so the mission shows
    // and hides them with its panels. The kit's pause (Escape, the overlay's button) pauses the mission.
    void TakePlayerControls(GameObject& player);

    // The mission seam.
    void ReportKill(KillKind kind, KillCounter counter) override;
    void ReportFailure(const std::string& reason) override;
    void ReportBodyRemoved() override;
    void ReportCensus(int targetsLeft) override;
    void ReportPlayerSpawned(GameObject& player) override { TakePlayerControls(player); }
    bool InPlay() const override { return flow.Running(); }
    std::optional<int> TargetsLeft() const override;

    // Mission outcomes, called by the clock, the failure reports and the level's census.
    void Fail();
    void Win();
    void ContinueWin();
    void updateTotalEnemiesText();

    // Rewarded offers and the reward steps the ad broker calls once a reward is earned.
    void CanStopFailRevive();
    void AfterCanStopFailRevive();
    void DoubleCoins();
    void AfterDoubleCoins();
    void Skip();
    void AfterSkip();
    void SkipTimeline();
    void AfterSkipTimeline();

    // Bound to the scene's controls.
    void onObjectiveDisable();
    void Home();
    void Restart();
    void Next();
    void PauseGame();
    void ResumeGame();
    void DoFunction();
    void UpdateTimerText();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StartFunc();
    void ShowLevelSurroundings(int levelIndex);
    void PlayIntroTimeline();
    void CollectAudio();
    void StartTimeBool();
    void SetTexts();
    void InactiveLevel();
    void LoadingScreen(std::string sceneName);
    bool MissionRunsUnpaused() const;
    void KitPause();
    void CheckMuteStatus();
    void DisableHudCanvasWithDelay();
    void ShowAmmoReadout(bool show) { MissionPanels::ShowAmmoReadout(GetEngine(), show); }
    ProgressStore& Progress() const;
    int LevelNumber() const { return CurrentLevelIndex + 1; }

    Routine FirstStartFunc();
    Routine FailSequenceRoutine();
    Routine StartWinAnimation();

    bool leaving = false;  // a loading bar is up: the scene is on its way out

    // Bound to the fields above, which outlive them.
    MissionFlow flow = MissionFlow::Of(*this);
    MissionPanels panels = MissionPanels::Of(*this);
    MissionOffers offers{{game_mode::kHunting, "CanStopFailReviveMode1", "RewardedFailReviveMode1", "SkipLevelAdventure_"}};
};

}  // namespace tusk
