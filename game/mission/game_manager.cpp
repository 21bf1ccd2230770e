// GameManager: the hunting mission's flow, from scene start-up to the loading bar out of it.
#include "game/mission/game_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/timeline_player.h"
#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/render/render_settings.h"
#include "engine/store/progress_store.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/combat/level.h"
#include "game/frontend/loading_bar.h"
#include "game/mission/win_fail_animation.h"
#include "game/monetization/ad_availability.h"
#include "game/monetization/ad_requests.h"
#include "game/monetization/analytics_events.h"
#include "game/progress/progress_keys.h"
#include "game/progress/scene_audio.h"
#include "kit/controls/first_person_controls.h"
#include "kit/controls/touch_overlay.h"
#include "kit/markers/target_markers.h"
#include "kit/weapons/ammo_readout.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"

namespace tusk {
namespace {

constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kMissionScene = "GamePlay Main";
constexpr const char* kTargetTag = "Flesh";
constexpr const char* kGunHolderTag = "gun";

constexpr int kLastDressedLevel = 19;         // later levels keep the scene's own sky and environment
constexpr float kHudDelaySeconds = 0.001f;    // game time
constexpr float kIntroCutSceneSeconds = 7;    // game time
constexpr int kReviveCountdownFrom = 5;       // one step a real second, then a short last one
constexpr double kReviveLastStepSeconds = 0.4;
constexpr float kReviveExtraSeconds = 30;
constexpr int kReviveReserveRounds = 10;
constexpr double kWinAnimationSeconds = 3;    // real time
constexpr double kWinPanelDelaySeconds = 0.01;  // game time
constexpr int kGunUnlockStepsPerGun = 3;
constexpr int kLastAdvancingLevel = 38;     // Next moves the hunting selection on up to here
constexpr float kLoadingSeconds = 5;          // game time, whatever the load costs

// Stored indexes are not checked when read; one outside the list shows nothing.
void ShowAt(const std::vector<Ref<GameObject>>& objects, int index, bool show) {
    if (index >= 0 && index < static_cast<int>(objects.size())) SetActive(objects[static_cast<size_t>(index)], show);
}

void Write(const Ref<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}

void Play(const Ref<AudioSource>& source, bool play) {
    AudioSource* s = source.Get();
    if (!s) return;
    if (play) {
        s->Play();
    } else {
        s->Stop();
    }
}

std::string ClockText(float seconds, const char* separator) {
    const float t = std::max(0.0f, seconds);
    const int minutes = static_cast<int>(std::floor(t / 60));
    const int wholeSeconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    return fmt::format("{:02}{}{:02}", minutes, separator, wholeSeconds);
}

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
}

// Set-up

void GameManager::Start() {
    const ProgressStore& store = Progress();
    CurrentLevelIndex = store.GetInt(progress_key::kLevelSelected);
    ShowLevelSurroundings(CurrentLevelIndex);
    if (store.GetInt(progress_key::kSelectedMode) != game_mode::kHunting) return;
    if (CurrentLevelIndex != 0) {
        ShowAt(levels, CurrentLevelIndex, true);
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
    ShowAt(Mode1ParentLevel, look, true);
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
    SetActive(canvasMain, false);
    SetActive(touchControls, false);
    timeline->stopped.AddListener([self = Ref<GameManager>(this)](TimelinePlayer& stoppedPlayer) {
        GameManager* mission = self.Get();
        if (mission && &stoppedPlayer == mission->promoTimeline.Get()) mission->StartFunc();
    });
    Play(BG1, false);
    Play(BG2, false);
}

void GameManager::StartFunc() {
    SetActive(promo, false);
    SetActive(ObjectivePanel, true);
    ShowMRecVisibility();
    CurrentLevelIndex = Progress().GetInt(progress_key::kLevelSelected);
    ShowAt(levels, CurrentLevelIndex, true);
    CollectAudio();
    CheckMuteStatus();
    // The markers stay off while the briefing is up.
    Invoke(&GameManager::DisableHudCanvasWithDelay, kHudDelaySeconds);
    Time& time = GetEngine().time;
    time.targetFrameRate = 60;
    time.sleepTimeout = SleepTimeout::NeverSleep;
    const Level* level = Level::instance.Get();
    totalTime = level ? level->LevelTime : 0;
    Write(lvlNumTxt, std::to_string(CurrentLevelIndex + 1));
    currentTime = totalTime;
    TotalEnemies = GetEngine().CountActiveWithTag(kTargetTag);
    SetActive(touchControls, true);
    SetActive(canvasMain, true);
    updateTotalEnemiesText();
    Play(BG1, true);
    Play(BG2, true);
}

void GameManager::CollectAudio() {
    SceneAudio audio = SceneAudio::Collect(GetGameObject().GetScene());
    AS = std::move(audio.sources);
    AL = audio.listener;
}

void GameManager::CheckMuteStatus() {
    const ProgressStore& store = Progress();
    if (!store.HasKey(progress_key::kAudioIs)) return;
    const int setting = store.GetInt(progress_key::kAudioIs);
    if (setting == 0 || setting == 1) SetGlobalVolume(GetEngine(), static_cast<float>(setting));
}

void GameManager::DisableHudCanvasWithDelay() { SetMarkersOn(false); }

void GameManager::DoFunction() { StartFunc(); }

void GameManager::TakePlayerControls(GameObject& player) {
    if (!touchControls)
        if (const TouchOverlay* overlay = player.GetComponentInChildren<TouchOverlay>(true))
            touchControls = &overlay->GetGameObject();
    if (!targetMarkers) targetMarkers = player.GetComponentInChildren<TargetMarkers>(true);
    if (auto* controls = player.GetComponentInChildren<FirstPersonControls>(true)) {
        controls->onPause.AddListener([self = Ref<GameManager>(this)] {
            if (GameManager* mission = self.Get()) mission->KitPause();
        });
    }
}

// Briefing and intro cut-scene

void GameManager::onObjectiveDisable() {
    SetActive(ObjectivePanel, false);
    HideMRecVisibility();
    SetMarkersOn(true);
    StartRoutine(FirstStartFunc());
}

Routine GameManager::FirstStartFunc() {
    ShowAt(cutScenes, CurrentLevelIndex, true);
    SetActive(promoImage, true);
    SetMarkersOn(false);
    SetActive(touchControls, false);
    SetActive(canvasMain, false);
    co_await WaitForSeconds{kIntroCutSceneSeconds};
    SetActive(touchControls, true);
    SetActive(canvasMain, true);
    SetMarkersOn(true);
    ShowAt(cutScenes, CurrentLevelIndex, false);
    SetActive(promoImage, false);
    StartTimeBool();
    ShowAmmoReadout(true);
}

// Escape and focus loss pause only a mission in play: once the loading bar is up, a pause at game speed 0
// would stop the bar for good behind its opaque panel.
bool GameManager::MissionRunsUnpaused() const {
    return startTimer && !leaving && GetEngine().time.timeScale != 0;
}

// Escape pauses a hunt in play and, pressed again on the pause panel, resumes it.
void GameManager::KitPause() {
    const GameObject* pausePanel = PausePanel.Get();
    if (MissionRunsUnpaused()) PauseGame();
    else if (startTimer && !leaving && pausePanel && pausePanel->ActiveSelf()) ResumeGame();
}

void GameManager::StartTimeBool() {
    startTimer = true;
    const Level* level = Level::instance.Get();
    timeGet = totalTime = level ? level->LevelTime : 0;
}

// The clock

void GameManager::Update() {
    if (!startTimer) return;
    // A mission must not run on unseen: losing the window's focus pauses it as the pause button does.
    if (GetEngine().input.FocusLostThisFrame() && MissionRunsUnpaused()) PauseGame();
    const float frameSeconds = GetEngine().time.deltaTime;
    elapsedTime += frameSeconds;
    if (totalTime > 0) {
        totalTime -= frameSeconds;
        Write(timerText, FormatTime(totalTime));
        return;
    }
    totalTime = 0;
    Progress().SetString(progress_key::kFailReason, fail_reason::kTimeRanOut);
    Fail();
    Write(timerText, "00:00");
}

void GameManager::UpdateTimerText() { Write(timerText, ClockText(currentTime, " : ")); }

void GameManager::updateTotalEnemiesText() {
    const Level* level = Level::instance.Get();
    const int remaining = level ? level->RemainingEnemies : 0;
    Write(EnemiesLeftTxt, std::to_string(remaining) + " / " + std::to_string(TotalEnemies));
}

// Failure and revive

void GameManager::Fail() {
    if (startTimer) {
        startTimer = false;
        failSequence = StartRoutine(FailSequenceRoutine());
    }
    ShowAmmoReadout(false);
}

// Real time throughout: the countdown runs on at game speed 0 and through the bullet camera's crawl.
Routine GameManager::FailSequenceRoutine() {
    // Shots during the countdown may still rewrite "FailReason"; the event names the reason on the panel.
    const std::string reason = Progress().GetString(progress_key::kFailReason);
    Write(failReason, reason);
    SetMarkersOn(false);
    SetActive(failRevivePanel, true);
    for (int step = kReviveCountdownFrom; step >= 0; --step) {
        Write(failReviveText, std::to_string(step));
        if (Image* ring = reviveImage.Get()) ring->SetFillAmount(static_cast<float>(step) / kReviveCountdownFrom);
        co_await WaitForSecondsRealtime{step > 0 ? 1.0 : kReviveLastStepSeconds};
    }
    failSequence = {};
    SetActive(failRevivePanel, false);
    LogAnalyticsEvent("ModeAdventureFailLevel_" + std::to_string(LevelNumber()) + reason);
    SetActive(LosePanel, true);
    ShowMRecVisibility();
    SetTexts();
}

void GameManager::CanStopFailRevive() {
    // Without a broker nothing happens and the countdown runs on.
    if (!AdsAvailable()) return;
    StopRoutine(failSequence);
    ShowRewardedAd("CanStopFailReviveMode1");
}

// The mission goes on where it stopped, whatever the failure was.
void GameManager::AfterCanStopFailRevive() {
    LogAnalyticsEvent("RewardedFailReviveMode1");
    allWeapons = GetEngine().FindWithTag(kGunHolderTag);
    if (GameObject* holder = allWeapons.Get()) {
        const WeaponManager* manager = holder->GetComponent<WeaponManager>();
        Weapon* selected = manager ? manager->WeaponAt(Progress().GetInt(progress_key::kSelectedWeapon)) : nullptr;
        if (selected) selected->reserveCount = kReviveReserveRounds;
    }
    SetActive(failRevivePanel, false);
    totalTime += kReviveExtraSeconds;
    startTimer = true;
    SetMarkersOn(true);
    ShowAmmoReadout(true);
}

// Win

void GameManager::Win() {
    startTimer = false;
    LogAnalyticsEvent("ModeAdventureWinLevel_" + std::to_string(LevelNumber()));
    SetMarkersOn(false);
    HasWon = true;
    StartRoutine(StartWinAnimation());
}

Routine GameManager::StartWinAnimation() {
    SetActive(winA, true);
    ShowAmmoReadout(false);
    SetActive(winAnimation, true);
    co_await WaitForSecondsRealtime{kWinAnimationSeconds};
    SetActive(winAnimation, false);
    const int gunSteps = kGunUnlockStepsPerGun * static_cast<int>(gunImages.size());
    // Without a gun-unlock panel there is nothing to wait for: the win goes on as after the panel.
    if (Progress().GetInt(progress_key::kCount) > gunSteps || !GunUnlockPanel) {
        ContinueWin();
    } else {
        SetActive(GunUnlockPanel, true);
    }
}

void GameManager::ContinueWin() {
    StartRoutine(VictoryPanelDisable());
    RaiseLevelUnlocked(Progress(), game_mode::kHunting);
    ShowMRecVisibility();
    SetTexts();
}

Routine GameManager::VictoryPanelDisable() {
    co_await WaitForSeconds{kWinPanelDelaySeconds};
    SetActive(WinPanel, true);
    SetActive(GunUnlockPanel, false);
    SetMarkersOn(false);
}

// Both panels show the same figures; the result panel's count-up credits `coins`.
void GameManager::SetTexts() {
    const std::string time = FormatTime(elapsedTime);
    Write(winTimeText, time);
    Write(failTimeText, time);
    Write(winbodyShotText, std::to_string(bodyShotsC));
    Write(failbodyShotText, std::to_string(bodyShotsC));
    Write(winheadShotText, std::to_string(headShotsC));
    Write(failheadShotText, std::to_string(headShotsC));
    coins = MissionCoins(bodyShotsC, headShotsC);
    Write(wincoinsText, std::to_string(coins));
    Write(failcoinsText, std::to_string(coins));
}

// Rewarded offers. The ad broker shows the ad under the offer's reward key and calls the matching
// After... step once the reward is earned; without a broker (for now, always) an offer does nothing.

void GameManager::DoubleCoins() { ShowRewardedAd("DoubleCoins"); }

void GameManager::AfterDoubleCoins() {
    LogAnalyticsEvent("RewardedDoubleCoins");
    AddCoins(Progress(), coins);
    coins *= 2;
    Write(wincoinsText, std::to_string(coins));
    SetActive(doubleCoinsButton, false);  // the offer is taken once
    if (WinFailAnimation* panel = WinFailAnimation::Instance.Get()) panel->DoubleCoinsStart();
}

void GameManager::Skip() { ShowRewardedAd("SkipLevel"); }

void GameManager::AfterSkip() {
    LogAnalyticsEvent("SkipLevelAdventure_" + std::to_string(LevelNumber()));
    RaiseLevelUnlocked(Progress(), game_mode::kHunting);
    Next();
}

void GameManager::SkipTimeline() { ShowRewardedAd("SkipPromo"); }

// Jumping to the end stops the timeline, and its "stopped" notification runs the level's set-up.
void GameManager::AfterSkipTimeline() {
    LogAnalyticsEvent("SkipPromo");
    TimelinePlayer* timeline = promoTimeline.Get();
    if (!timeline) return;
    timeline->SetTime(timeline->Duration());
    timeline->Evaluate();
    timeline->Stop();
}

// Pause

void GameManager::PauseGame() {
    SetActive(PausePanel, true);
    SetMarkersOn(false);
    ShowInterstitial();
    ShowAmmoReadout(false);
    GetEngine().time.timeScale = 0;
}

void GameManager::ResumeGame() {
    ShowInterstitial();
    GetEngine().time.timeScale = 1;
    SetActive(PausePanel, false);
    SetMarkersOn(true);
    ShowAmmoReadout(true);
    HideMRecVisibility();
}

// Leaving

void GameManager::Home() {
    ShowLeavingAds();
    LoadingScreen(kMainMenuScene);
}

void GameManager::Restart() {
    ShowLeavingAds();
    LoadingScreen(kMissionScene);
}

void GameManager::ShowLeavingAds() {
    ShowInterstitial();
    HideMRecVisibility();
}

void GameManager::Next() {
    ShowLeavingAds();
    ProgressStore& store = Progress();
    const int current = store.GetInt(progress_key::kLevelSelected);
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

void GameManager::InactiveLevel() { ShowAt(levels, Progress().GetInt(progress_key::kLevelSelected), false); }

// Speed 1 first: a leaving button pressed on the pause panel still fills the bar.
void GameManager::LoadingScreen(std::string sceneName) {
    GetEngine().time.timeScale = 1;
    leaving = true;
    SetActive(LoadingPanel, true);
    ShowMRecVisibility();
    StartRoutine(LoadNextLevel(std::move(sceneName)));
}

Routine GameManager::LoadNextLevel(std::string sceneName) {
    co_await FillLoadingBar(GetEngine(), loadingBar, kLoadingSeconds);
    HideMRecVisibility();
    GetEngine().LoadScene(sceneName);
}

// Kit hooks

void GameManager::SetMarkersOn(bool on) {
    if (TargetMarkers* markers = targetMarkers.Get()) markers->SetMarkersOn(on);
}

// The read-out sits on the player's gun holder, which the level spawns: it is looked up each time.
void GameManager::ShowAmmoReadout(bool show) {
    GameObject* holder = GetEngine().FindWithTag(kGunHolderTag);
    if (AmmoReadout* readout = holder ? holder->GetComponent<AmmoReadout>() : nullptr) readout->ShowAmmoText(show);
}

}  // namespace tusk
