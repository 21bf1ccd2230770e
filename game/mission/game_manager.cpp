// GameManager: the hunting mission's flow, from scene start-up to the loading bar out of it.
#include "game/mission/game_manager.h"

#include <algorithm>

#include "engine/anim/timeline_player.h"
#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/render/render_settings.h"
#include "engine/store/progress_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/mission/level.h"
#include "game/monetization/analytics_events.h"
#include "game/progress/progress_keys.h"
#include "game/shell/loading_bar.h"
#include "game/shell/scene_audio.h"
#include "kit/controls/first_person_controls.h"
#include "kit/markers/target_markers.h"

namespace tusk {
namespace {

constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kMissionScene = "GamePlay Main";
constexpr const char* kTargetTag = "Flesh";
constexpr const char* kGunHolderTag = "gun";

constexpr int kLastDressedLevel = 19;         // later levels keep the scene's own sky and environment
constexpr float kHudDelaySeconds = 0.001f;    // game time
constexpr float kIntroCutSceneSeconds = 7;    // game time
constexpr float kReviveExtraSeconds = 30;
constexpr int kReviveReserveRounds = 10;
constexpr int kLastAdvancingLevel = 38;     // Next moves the hunting selection on up to here

}  // namespace

Ref<GameManager> GameManager::instance;

void GameManager::Describe(ComponentTypeBuilder<GameManager>& type) {
    type.Field("levels", &GameManager::levels)
        .Field("cutScenes", &GameManager::cutScenes)
        .Field("Mode1ParentLevel", &GameManager::Mode1ParentLevel)
        .Field("skyBox1M1", &GameManager::skyBox1M1)
        .Field("skyBox1M2", &GameManager::skyBox1M2)
        .Field("skyBox1M3", &GameManager::skyBox1M3)
        .Field("skyBox1M4", &GameManager::skyBox1M4)
        .Field("promoTimeline", &GameManager::promoTimeline)
        .Field("promo", &GameManager::promo)
        .Field("canvasMain", &GameManager::canvasMain)
        .Field("touchControls", &GameManager::touchControls)
        .Field("WinPanel", &GameManager::WinPanel)
        .Field("LosePanel", &GameManager::LosePanel)
        .Field("PausePanel", &GameManager::PausePanel)
        .Field("ObjectivePanel", &GameManager::ObjectivePanel)
        .Field("LoadingPanel", &GameManager::LoadingPanel)
        .Field("loadingBar", &GameManager::loadingBar)
        .Field("loadingText", &GameManager::loadingText)
        .Field("GunUnlockPanel", &GameManager::GunUnlockPanel)
        .Field("EnemiesLeftTxt", &GameManager::EnemiesLeftTxt)
        .Field("lvlNumTxt", &GameManager::lvlNumTxt)
        .Field("HudNavCanvas", &GameManager::HudNavCanvas)
        .Field("BG1", &GameManager::BG1)
        .Field("BG2", &GameManager::BG2)
        .Field("gunImages", &GameManager::gunImages)
        .Field("gunLockImages", &GameManager::gunLockImages)
        .Field("timerText", &GameManager::timerText)
        .Field("promoImage", &GameManager::promoImage)
        .Field("doubleCoinsButton", &GameManager::doubleCoinsButton)
        .Field("winTimeText", &GameManager::winTimeText)
        .Field("failTimeText", &GameManager::failTimeText)
        .Field("winbodyShotText", &GameManager::winbodyShotText)
        .Field("failbodyShotText", &GameManager::failbodyShotText)
        .Field("winheadShotText", &GameManager::winheadShotText)
        .Field("failheadShotText", &GameManager::failheadShotText)
        .Field("wincoinsText", &GameManager::wincoinsText)
        .Field("failcoinsText", &GameManager::failcoinsText)
        .Field("bodyShot", &GameManager::bodyShot)
        .Field("headShot", &GameManager::headShot)
        .Field("failRevivePanel", &GameManager::failRevivePanel)
        .Field("failReviveText", &GameManager::failReviveText)
        .Field("reviveImage", &GameManager::reviveImage)
        .Field("failReason", &GameManager::failReason)
        .Field("winAnimation", &GameManager::winAnimation)
        .Field("winA", &GameManager::winA)
        .Field("targetMarkers", &GameManager::targetMarkers)
        .Method("onObjectiveDisable", &GameManager::onObjectiveDisable)
        .Method("Next", &GameManager::Next)
        .Method("Restart", &GameManager::Restart)
        .Method("Home", &GameManager::Home)
        .Method("Skip", &GameManager::Skip)
        .Method("DoubleCoins", &GameManager::DoubleCoins)
        .Method("CanStopFailRevive", &GameManager::CanStopFailRevive)
        .Method("PauseGame", &GameManager::PauseGame)
        .Method("ResumeGame", &GameManager::ResumeGame)
        .Method("SkipTimeline", &GameManager::SkipTimeline)
        .Method("DoFunction", &GameManager::DoFunction)
        .Method("UpdateTimerText", &GameManager::UpdateTimerText)
        .Method("ContinueWin", &GameManager::ContinueWin);
}

std::string GameManager::FormatTime(float seconds) { return ClockText(seconds, ":"); }

ProgressStore& GameManager::Progress() const { return GameProgress(GetEngine()); }

void GameManager::Awake() {
    GetEngine().time.timeScale = 1;
    instance = this;
    BecomeCurrent();
}

// Set-up

void GameManager::Start() {
    ProgressStore& store = Progress();
    const bool hunting = store.GetInt(progress_key::kSelectedMode) == game_mode::kHunting;
    // Only a hunt plays the level the selection names, so only a hunt corrects one out of range.
    CurrentLevelIndex = hunting ? SelectedLevelInRange(store, progress_key::kLevelSelected, static_cast<int>(levels.size()))
                                : store.GetInt(progress_key::kLevelSelected);
    ShowLevelSurroundings(CurrentLevelIndex);
    if (!hunting) return;
    if (CurrentLevelIndex != 0) {
        SetActive(At(levels, CurrentLevelIndex), true);
        StartFunc();
    } else {
        PlayIntroTimeline();
    }
}

void GameManager::ShowLevelSurroundings(int levelIndex) {
    if (levelIndex < 0 || levelIndex > kLastDressedLevel) return;
    const int look = levelIndex % 4;
    const std::string* skies[] = {&skyBox1M1, &skyBox1M2, &skyBox1M3, &skyBox1M4};
    if (RenderSettings* settings = RenderSettings::Find(GetEngine())) settings->skyLook = *skies[look];
    SetActive(At(Mode1ParentLevel, look), true);
}

// The first level is preceded by the intro timeline; the level's set-up follows when it stops. A scene
// without the timeline goes straight to the set-up, as nothing would ever stop.
void GameManager::PlayIntroTimeline() {
    TimelinePlayer* timeline = promoTimeline.Get();
    if (!timeline) {
        StartFunc();
        return;
    }
    Invoke(&GameManager::DisableHudCanvasWithDelay, kHudDelaySeconds);
    SetActive(promo, true);
    panels.ShowHud(false);
    timeline->stopped.AddListener([self = Ref<GameManager>(this)](TimelinePlayer& stoppedPlayer) {
        GameManager* mission = self.Get();
        if (mission && &stoppedPlayer == mission->promoTimeline.Get()) mission->StartFunc();
    });
    PlayLoop(BG1, false);
    PlayLoop(BG2, false);
}

void GameManager::StartFunc() {
    SetActive(promo, false);
    SetActive(ObjectivePanel, true);
    MissionOffers::ShowPanelAd();
    CurrentLevelIndex = SelectedLevel();
    SetActive(At(levels, CurrentLevelIndex), true);
    CollectAudio();
    CheckMuteStatus();
    // The markers stay off while the briefing is up.
    Invoke(&GameManager::DisableHudCanvasWithDelay, kHudDelaySeconds);
    Time& time = GetEngine().time;
    time.targetFrameRate = 60;
    time.sleepTimeout = SleepTimeout::NeverSleep;
    const Level* level = Level::instance.Get();
    totalTime = level ? level->LevelTime : 0;
    WriteText(lvlNumTxt, std::to_string(CurrentLevelIndex + 1));
    currentTime = totalTime;
    TotalEnemies = GetEngine().CountActiveWithTag(kTargetTag);
    panels.ShowHud(true);
    updateTotalEnemiesText();
    PlayLoop(BG1, true);
    PlayLoop(BG2, true);
}

void GameManager::CollectAudio() {
    SceneAudio audio = SceneAudio::Collect(GetGameObject().GetScene());
    AS = std::move(audio.sources);
    AL = audio.listener;
}

void GameManager::CheckMuteStatus() { ApplyStoredSoundSetting(GetEngine()); }

void GameManager::DisableHudCanvasWithDelay() { panels.SetMarkersOn(false); }

void GameManager::DoFunction() { StartFunc(); }

void GameManager::TakePlayerControls(GameObject& player) {
    panels.SetPlayerHud(player.GetComponentInChildren<Canvas>(true));
    if (FirstPersonControls* controls = MissionPanels::AdoptPlayerControls(player, touchControls, targetMarkers)) {
        controls->onPause.AddListener([self = Ref<GameManager>(this)] {
            if (GameManager* mission = self.Get()) mission->KitPause();
        });
    }
}

// Briefing and intro cut-scene

void GameManager::onObjectiveDisable() {
    SetActive(ObjectivePanel, false);
    MissionOffers::HidePanelAd();
    panels.SetMarkersOn(true);
    StartRoutine(FirstStartFunc());
}

Routine GameManager::FirstStartFunc() {
    SetActive(At(cutScenes, CurrentLevelIndex), true);
    SetActive(promoImage, true);
    panels.SetMarkersOn(false);
    panels.ShowHud(false);
    co_await WaitForSeconds{kIntroCutSceneSeconds};
    panels.ShowHud(true);
    panels.SetMarkersOn(true);
    SetActive(At(cutScenes, CurrentLevelIndex), false);
    SetActive(promoImage, false);
    StartTimeBool();
    ShowAmmoReadout(true);
}

// Escape and focus loss pause only a mission in play: once the loading bar is up, a pause at game speed 0
// would stop the bar for good behind its opaque panel.
bool GameManager::MissionRunsUnpaused() const {
    return flow.Running() && !leaving && GetEngine().time.timeScale != 0;
}

// Escape pauses a hunt in play and, pressed again on the pause panel, resumes it.
void GameManager::KitPause() {
    const GameObject* pausePanel = PausePanel.Get();
    if (MissionRunsUnpaused()) PauseGame();
    else if (flow.Running() && !leaving && pausePanel && pausePanel->ActiveSelf()) ResumeGame();
}

void GameManager::StartTimeBool() {
    const Level* level = Level::instance.Get();
    flow.StartClock(level ? level->LevelTime : 0);
}

// The clock

void GameManager::Update() {
    if (!flow.Running()) return;
    // A mission must not run on unseen: losing the window's focus pauses it as the pause button does.
    if (GetEngine().input.FocusLostThisFrame() && MissionRunsUnpaused()) PauseGame();
    if (!flow.Tick(GetEngine().time.deltaTime)) {
        WriteText(timerText, FormatTime(totalTime));
        return;
    }
    ReportFailure(fail_reason::kTimeRanOut);
    WriteText(timerText, "00:00");
}

void GameManager::UpdateTimerText() { WriteText(timerText, ClockText(currentTime, " : ")); }

// The mission seam

void GameManager::ReportKill(KillKind kind, KillCounter counter) {
    const bool head = kind == KillKind::Head;
    if (counter == KillCounter::Target) SetActive(head ? headShot : bodyShot, true);
    ++(head ? headShotsC : bodyShotsC);
}

// Each store write is a committed transaction: an empty gun reports every frame, the reason changes once.
void GameManager::ReportFailure(const std::string& reason) {
    ProgressStore& store = Progress();
    if (store.GetString(progress_key::kFailReason) != reason) store.SetString(progress_key::kFailReason, reason);
    Fail();
}

void GameManager::ReportBodyRemoved() {
    if (Level* level = Level::instance.Get()) level->UpdateEnemies();
}

void GameManager::ReportCensus(int targetsLeft) {
    if (MissionFlow::WonBy(targetsLeft)) Win();
    updateTotalEnemiesText();
}

std::optional<int> GameManager::TargetsLeft() const {
    const Level* level = Level::instance.Get();
    if (!level) return std::nullopt;
    return level->RemainingEnemies;
}

void GameManager::updateTotalEnemiesText() {
    const Level* level = Level::instance.Get();
    const int remaining = level ? level->RemainingEnemies : 0;
    WriteText(EnemiesLeftTxt, std::to_string(remaining) + " / " + std::to_string(TotalEnemies));
}

// Failure and revive

void GameManager::Fail() {
    if (flow.TakeFailure()) failSequence = StartRoutine(FailSequenceRoutine());
    ShowAmmoReadout(false);
}

// Real time throughout: the countdown runs on at game speed 0 and through the bullet camera's crawl.
Routine GameManager::FailSequenceRoutine() {
    // Shots during the countdown may still rewrite "FailReason"; the event names the reason on the panel.
    const std::string reason = Progress().GetString(progress_key::kFailReason);
    WriteText(failReason, reason);
    panels.SetMarkersOn(false);
    SetActive(failRevivePanel, true);
    co_await MissionFlow::ReviveCountdown(failReviveText, reviveImage);
    failSequence = {};
    SetActive(failRevivePanel, false);
    LogAnalyticsEvent("ModeAdventureFailLevel_" + std::to_string(LevelNumber()) + reason);
    SetActive(LosePanel, true);
    MissionOffers::ShowPanelAd();
    SetTexts();
}

void GameManager::CanStopFailRevive() {
    // Without a broker nothing happens and the countdown runs on.
    if (!MissionOffers::CanOffer()) return;
    StopRoutine(failSequence);
    offers.OfferRevive();
}

// The mission goes on where it stopped, whatever the failure was.
void GameManager::AfterCanStopFailRevive() {
    offers.TakeRevive();
    allWeapons = GetEngine().FindWithTag(kGunHolderTag);
    MissionPanels::RefillReserve(GetEngine(), SelectedWeapon(Progress()), kReviveReserveRounds);
    SetActive(failRevivePanel, false);
    flow.Resume(kReviveExtraSeconds);
    panels.SetMarkersOn(true);
    ShowAmmoReadout(true);
    // The last body left the field behind the countdown: the revived mission is won at once.
    if (TargetsLeft() == 0) Win();
}

// Win

// The first of win and failure decides: a census emptied behind the revive countdown is no win.
void GameManager::Win() {
    if (!flow.TakeWin()) return;
    LogAnalyticsEvent("ModeAdventureWinLevel_" + std::to_string(LevelNumber()));
    panels.SetMarkersOn(false);
    HasWon = true;
    StartRoutine(StartWinAnimation());
}

Routine GameManager::StartWinAnimation() {
    SetActive(winA, true);
    ShowAmmoReadout(false);
    co_await MissionFlow::PlayWinAnimation(winAnimation);
    if (!MissionPanels::ShowGunUnlockIfDue(GetEngine(), gunImages.size(), GunUnlockPanel)) ContinueWin();
}

void GameManager::ContinueWin() {
    StartRoutine(panels.ShowWinPanel(WinPanel, GunUnlockPanel));
    RaiseLevelUnlocked(Progress(), game_mode::kHunting);
    MissionOffers::ShowPanelAd();
    SetTexts();
}

// Both panels show the same figures; the result panel's count-up credits `coins`.
void GameManager::SetTexts() { coins = panels.ShowMissionResult(elapsedTime, bodyShotsC, headShotsC); }

// Rewarded offers and the After... steps the ad broker calls once their reward is earned.

void GameManager::DoubleCoins() { offers.OfferDoubleCoins(); }

void GameManager::AfterDoubleCoins() {
    MissionOffers::TakeDoubleCoins(Progress(), coins, panels, doubleCoinsButton);
}

void GameManager::Skip() { offers.OfferSkipLevel(); }

void GameManager::AfterSkip() {
    offers.TakeSkipLevel(Progress(), LevelNumber());
    Next();
}

void GameManager::SkipTimeline() { MissionOffers::OfferSkipIntro(); }

// Jumping to the end stops the timeline, and its "stopped" notification runs the level's set-up.
void GameManager::AfterSkipTimeline() { MissionOffers::TakeSkipIntro(promoTimeline.Get()); }

// Pause

void GameManager::PauseGame() {
    panels.ShowPause(GetEngine(), true);
    MissionOffers::ShowPauseAd();
    GetEngine().time.timeScale = 0;
}

void GameManager::ResumeGame() {
    MissionOffers::ShowPauseAd();
    GetEngine().time.timeScale = 1;
    panels.ShowPause(GetEngine(), false);
    MissionOffers::HidePanelAd();
}

// Leaving

void GameManager::Home() {
    MissionOffers::ShowLeavingAds();
    LoadingScreen(kMainMenuScene);
}

void GameManager::Restart() {
    MissionOffers::ShowLeavingAds();
    LoadingScreen(kMissionScene);
}

void GameManager::Next() {
    MissionOffers::ShowLeavingAds();
    ProgressStore& store = Progress();
    const int current = SelectedLevel();
    CurrentLevelIndex = current;
    if (current >= static_cast<int>(levels.size()) - 1) {
        LoadingScreen(kMainMenuScene);
        return;
    }
    if (store.GetInt(progress_key::kSelectedMode) == game_mode::kHunting && current <= kLastAdvancingLevel)
        store.SetInt(progress_key::kLevelSelected, current + 1);
    InactiveLevel();
    LoadingScreen(kMissionScene);
}

void GameManager::InactiveLevel() { SetActive(At(levels, SelectedLevel()), false); }

int GameManager::SelectedLevel() const {
    return StoredLevel(Progress(), progress_key::kLevelSelected, static_cast<int>(levels.size()));
}

// A leaving button pressed on the pause panel still fills the bar: the way out sets speed 1 first.
void GameManager::LoadingScreen(std::string sceneName) {
    leaving = true;
    StartRoutine(MissionFlow::LeaveThroughLoadingBar(GetEngine(), LoadingPanel, loadingBar, std::move(sceneName)));
}

}  // namespace tusk
