// GameManagerRunner: the jeep mission's flow, from scene start-up to the loading bar out of it.
#include "game/mission/game_manager_runner.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/render/render_settings.h"
#include "engine/store/progress_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/mission/level_jeep.h"
#include "game/mission/win_fail_animation.h"
#include "game/monetization/analytics_events.h"
#include "game/shell/loading_bar.h"
#include "game/shell/scene_audio.h"
#include "kit/controls/first_person_controls.h"
#include "kit/markers/target_markers.h"

namespace tusk {
namespace {

constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kMissionScene = "GamePlay Running";
constexpr const char* kGunHolderTag = "gun";

constexpr int kLastDressedLevel = 6;  // later levels keep the scene's own sky
constexpr int kLevelGroups = 3;       // sky by level index mod 3; the middle group also snows
constexpr int kSnowGroup = 1;
constexpr float kHudDelaySeconds = 0.001f;  // game time
constexpr float kIntroSeconds = 5;          // game time
constexpr int kReviveReserveRounds = 10;

}  // namespace

Ref<GameManagerRunner> GameManagerRunner::Instance;

void GameManagerRunner::Describe(ComponentTypeBuilder<GameManagerRunner>& type) {
    type.Field("WinPanel", &GameManagerRunner::WinPanel)
        .Field("LosePanel", &GameManagerRunner::LosePanel)
        .Field("PausePanel", &GameManagerRunner::PausePanel)
        .Field("ObjectivePanel", &GameManagerRunner::ObjectivePanel)
        .Field("touchControls", &GameManagerRunner::touchControls)
        .Field("canvasMain", &GameManagerRunner::canvasMain)
        .Field("LoadingPanel", &GameManagerRunner::LoadingPanel)
        .Field("doubleCoinsButton", &GameManagerRunner::doubleCoinsButton)
        .Field("loadingBar", &GameManagerRunner::loadingBar)
        .Field("promo", &GameManagerRunner::promo)
        .Field("promoP", &GameManagerRunner::promoP)
        .Field("levels", &GameManagerRunner::levels)
        .Field("BG1", &GameManagerRunner::BG1)
        .Field("BG2", &GameManagerRunner::BG2)
        .Field("EnemiesLeftTxt", &GameManagerRunner::EnemiesLeftTxt)
        .Field("lvlNumTxt", &GameManagerRunner::lvlNumTxt)
        .Field("winTimeText", &GameManagerRunner::winTimeText)
        .Field("failTimeText", &GameManagerRunner::failTimeText)
        .Field("winbodyShotText", &GameManagerRunner::winbodyShotText)
        .Field("failbodyShotText", &GameManagerRunner::failbodyShotText)
        .Field("winheadShotText", &GameManagerRunner::winheadShotText)
        .Field("failheadShotText", &GameManagerRunner::failheadShotText)
        .Field("wincoinsText", &GameManagerRunner::wincoinsText)
        .Field("failcoinsText", &GameManagerRunner::failcoinsText)
        .Field("GunUnlockPanel", &GameManagerRunner::GunUnlockPanel)
        .Field("timerText", &GameManagerRunner::timerText)
        .Field("skyboxes", &GameManagerRunner::skyboxes)
        .Field("bodyShot", &GameManagerRunner::bodyShot)
        .Field("headShot", &GameManagerRunner::headShot)
        .Field("gunImages", &GameManagerRunner::gunImages)
        .Field("gunLockImages", &GameManagerRunner::gunLockImages)
        .Field("failRevivePanel", &GameManagerRunner::failRevivePanel)
        .Field("failReviveText", &GameManagerRunner::failReviveText)
        .Field("reviveImage", &GameManagerRunner::reviveImage)
        .Field("winAnimation", &GameManagerRunner::winAnimation)
        .Field("failReason", &GameManagerRunner::failReason)
        .Field("ammoText", &GameManagerRunner::ammoText)
        .Field("snowParticles", &GameManagerRunner::snowParticles)
        .Field("winA", &GameManagerRunner::winA)
        .Field("targetMarkers", &GameManagerRunner::targetMarkers)
        .Method("onObjectiveDisable", &GameManagerRunner::onObjectiveDisable)
        .Method("CanStopFailRevive", &GameManagerRunner::CanStopFailRevive)
        .Method("Next", &GameManagerRunner::Next)
        .Method("Restart", &GameManagerRunner::Restart)
        .Method("Home", &GameManagerRunner::Home)
        .Method("Skip", &GameManagerRunner::Skip)
        .Method("DoubleCoins", &GameManagerRunner::DoubleCoins)
        .Method("PauseGame", &GameManagerRunner::PauseGame)
        .Method("ResumeGame", &GameManagerRunner::ResumeGame)
        .Method("Win", &GameManagerRunner::Win)
        .Method("ContinueWinFunction", &GameManagerRunner::ContinueWinFunction);
}

std::string GameManagerRunner::FormatTime(float seconds) { return ClockText(seconds, ":"); }

ProgressStore& GameManagerRunner::Progress() const { return GameProgress(GetEngine()); }

int GameManagerRunner::SelectedLevel() const {
    return StoredLevel(Progress(), progress_key::kJeepLevelSelected, static_cast<int>(levels.size()));
}

// Unlike the hunting controller it leaves the game speed as it finds it.
void GameManagerRunner::Awake() {
    Instance = this;
    BecomeCurrent();
    // Before any Start: the flying props read the selection too.
    SelectedLevelInRange(Progress(), progress_key::kJeepLevelSelected, static_cast<int>(levels.size()));
}

// Set-up. Showing the level object makes its LevelJeep the current one before StartFunc reads it.

void GameManagerRunner::Start() {
    currentLevelIndex = SelectedLevel();
    SetActive(At(levels, currentLevelIndex), true);
    DressLevel(currentLevelIndex);
    if (GameObject* holder = GetEngine().FindWithTag(kGunHolderTag)) TakePlayerControls(*holder->Root());
    StartFunc();
}

void GameManagerRunner::DressLevel(int levelIndex) {
    if (levelIndex < 0 || levelIndex > kLastDressedLevel) return;
    const int group = levelIndex % kLevelGroups;
    RenderSettings* settings = RenderSettings::Find(GetEngine());
    if (settings && group < static_cast<int>(skyboxes.size())) settings->skyLook = skyboxes[group];
    if (group == kSnowGroup) SetActive(snowParticles, true);
}

void GameManagerRunner::TakePlayerControls(GameObject& player) {
    panels.SetPlayerHud(player.GetComponentInChildren<Canvas>(true));
    if (FirstPersonControls* controls = MissionPanels::AdoptPlayerControls(player, touchControls, targetMarkers)) {
        controls->onPause.AddListener([self = Ref<GameManagerRunner>(this)] {
            if (GameManagerRunner* mission = self.Get()) mission->KitPause();
        });
    }
}

void GameManagerRunner::StartFunc() {
    SetActive(ObjectivePanel, true);
    MissionOffers::ShowPanelAd();
    SceneAudio audio = SceneAudio::Collect(GetGameObject().GetScene());
    AS = std::move(audio.sources);
    AL = audio.listener;
    CheckMuteStatus();
    // The markers stay off while the briefing is up.
    Invoke(&GameManagerRunner::DisableHudCanvasWithDelay, kHudDelaySeconds);
    Time& time = GetEngine().time;
    time.targetFrameRate = 60;
    time.sleepTimeout = SleepTimeout::NeverSleep;
    const LevelJeep* level = LevelJeep::Instance.Get();
    totalTime = level ? level->LevelTime : 0;
    WriteText(lvlNumTxt, std::to_string(SelectedLevel() + 1));
    currentTime = totalTime;
    TotalEnemies = level ? static_cast<int>(level->Enemies.size()) : 0;
    panels.ShowHud(true);
    updateTotalEnemiesText();
    PlayLoop(BG1, true);
    PlayLoop(BG2, true);
}

void GameManagerRunner::ShowTouchControls(bool show) const { SetActive(touchControls, show); }

void GameManagerRunner::CheckMuteStatus() { ApplyStoredSoundSetting(GetEngine()); }

void GameManagerRunner::DisableHudCanvasWithDelay() { panels.SetMarkersOn(false); }

// Briefing and intro

void GameManagerRunner::onObjectiveDisable() {
    MissionOffers::HidePanelAd();
    SetActive(ObjectivePanel, false);
    panels.SetMarkersOn(true);
    StartRoutine(FirstStartFunc());
}

Routine GameManagerRunner::FirstStartFunc() {
    SetActive(promoP, true);
    SetActive(At(promo, currentLevelIndex), true);
    panels.SetMarkersOn(false);
    panels.ShowHud(false);
    co_await WaitForSeconds{kIntroSeconds};
    panels.ShowHud(true);
    panels.SetMarkersOn(true);
    SetActive(At(promo, currentLevelIndex), false);
    SetActive(promoP, false);
    StartTimeBool();
}

void GameManagerRunner::StartTimeBool() {
    const LevelJeep* level = LevelJeep::Instance.Get();
    flow.StartClock(level ? level->LevelTime : 0);
}

// The clock

void GameManagerRunner::Update() {
    if (!flow.Running()) return;
    // A mission must not run on unseen: losing the window's focus pauses it as the pause button does.
    if (GetEngine().input.FocusLostThisFrame() && MissionRunsUnpaused()) PauseGame();
    if (!flow.Tick(GetEngine().time.deltaTime)) {
        ApplyHalfTimeRule();
        WriteText(timerText, FormatTime(totalTime));
        return;
    }
    WriteText(timerText, "00:00");
    ReportFailure(fail_reason::kTimesUp);
}

// Once set the switch stays set, through a revive that puts more time on the clock.
void GameManagerRunner::ApplyHalfTimeRule() const {
    LevelJeep* level = LevelJeep::Instance.Get();
    if (level && !level->isTrue && totalTime < 0.5f * timeGet) level->isTrue = true;
}

// The mission seam

void GameManagerRunner::ReportKill(KillKind kind, KillCounter counter) {
    const bool head = kind == KillKind::Head;
    if (counter == KillCounter::Target) SetActive(head ? headShot : bodyShot, true);
    ++(head ? headShotsC : bodyShotsC);
}

void GameManagerRunner::ReportFailure(const std::string& reason) {
    if (!flow.TakeFailure()) return;
    Progress().SetString(progress_key::kFailReason, reason);
    GameLose();
}

void GameManagerRunner::ReportTargetDown() {
    if (LevelJeep* level = LevelJeep::Instance.Get()) level->OnEnemyKilled();
}

void GameManagerRunner::ReportBodyRemoved() {
    if (LevelJeep* level = LevelJeep::Instance.Get()) level->UpdateEnemies();
}

void GameManagerRunner::ReportAmmo(int magazine, int reserve) {
    WriteText(ammoText, fmt::format("{}/{}", magazine, reserve));
}

std::optional<int> GameManagerRunner::TargetsLeft() const {
    const LevelJeep* level = LevelJeep::Instance.Get();
    if (!level) return std::nullopt;
    return level->RemainingEnemies;
}

void GameManagerRunner::updateTotalEnemiesText() {
    const LevelJeep* level = LevelJeep::Instance.Get();
    const int remaining = level ? level->RemainingEnemies : 0;
    WriteText(EnemiesLeftTxt, std::to_string(remaining) + " / " + std::to_string(TotalEnemies));
}

// Failure and the free revive

// No latch of its own: every caller stops the clock first, so one sequence runs per running clock.
void GameManagerRunner::GameLose() { failSequence = StartRoutine(FailSequenceRoutine()); }

// Real time throughout: the countdown runs on at game speed 0 and through the bullet camera's crawl.
Routine GameManagerRunner::FailSequenceRoutine() {
    const std::string reason = Progress().GetString(progress_key::kFailReason);
    WriteText(failReason, reason);
    panels.SetMarkersOn(false);
    ShowTouchControls(false);
    SetActive(failRevivePanel, true);
    co_await MissionFlow::ReviveCountdown(failReviveText, reviveImage);
    failSequence = {};
    SetActive(failRevivePanel, false);
    LogAnalyticsEvent("ModeJeepFailLevel_" + std::to_string(LevelNumber()) + reason);
    panels.SetMarkersOn(false);
    ShowTouchControls(false);
    SetActive(LosePanel, true);
    // The game stands still behind the lose panel until a leaving button sets the speed again.
    GetEngine().time.timeScale = 0;
}

// Free: no advertisement and no event. The mission goes on with 30 s, whatever was left.
void GameManagerRunner::CanStopFailRevive() {
    StopRoutine(failSequence);
    flow.ResumeWith(kReviveSeconds);
    MissionPanels::RefillReserve(GetEngine(), SelectedWeapon(Progress()), kReviveReserveRounds);
    SetActive(failRevivePanel, false);
    panels.SetMarkersOn(true);
    ShowTouchControls(true);
    // The last body left the field behind the countdown: the revived mission is won now.
    if (TargetsLeft() == 0) WinOnce();
}

// Win

void GameManagerRunner::WinOnce() {
    if (flow.TakeWin()) StartRoutine(WinAfter());
}

Routine GameManagerRunner::WinAfter() {
    co_await WaitForSeconds{kWinDelaySeconds};
    SetActive(winA, true);
    LogAnalyticsEvent("ModeJeepWinLevel_" + std::to_string(LevelNumber()));
    panels.SetMarkersOn(false);
    HasWon = true;
    co_await MissionFlow::PlayWinAnimation(winAnimation);
    if (!MissionPanels::ShowGunUnlockIfDue(GetEngine(), gunImages.size(), GunUnlockPanel)) ContinueWinFunction();
}

void GameManagerRunner::ContinueWinFunction() {
    StartRoutine(panels.ShowWinPanel(WinPanel, GunUnlockPanel));
    RaiseLevelUnlocked(Progress(), game_mode::kJeep);
    MissionOffers::ShowPanelAd();
    SetTexts();
}

// Both panels show the same figures; the result panel's count-up credits `coins`.
void GameManagerRunner::SetTexts() { coins = panels.ShowMissionResult(elapsedTime, bodyShotsC, headShotsC); }

// Rewarded offers

void GameManagerRunner::DoubleCoins() { offers.OfferDoubleCoins(); }

void GameManagerRunner::AfterDoubleCoins() {
    MissionOffers::TakeDoubleCoins(Progress(), coins, panels, doubleCoinsButton);
}

void GameManagerRunner::Skip() { offers.OfferSkipLevel(); }

void GameManagerRunner::AfterSkip() {
    offers.TakeSkipLevel(Progress(), LevelNumber());
    Next();
}

// Pause: the touch controls go with the panel; the ammunition text and the MREC stay as they are.

void GameManagerRunner::PauseGame() {
    SetActive(PausePanel, true);
    ShowTouchControls(false);
    panels.SetMarkersOn(false);
    MissionOffers::ShowPauseAd();
    GetEngine().time.timeScale = 0;
}

void GameManagerRunner::ResumeGame() {
    SetActive(PausePanel, false);
    ShowTouchControls(true);
    panels.SetMarkersOn(true);
    MissionOffers::ShowPauseAd();
    GetEngine().time.timeScale = 1;
}

// Escape and focus loss pause only a ride in play; pressed again on the pause panel, Escape resumes it.
bool GameManagerRunner::MissionRunsUnpaused() const {
    return flow.Running() && !leaving && GetEngine().time.timeScale != 0;
}

void GameManagerRunner::KitPause() {
    if (!flow.Running() || leaving) return;
    if (GetEngine().time.timeScale != 0) {
        PauseGame();
    } else if (const GameObject* panel = PausePanel.Get(); panel && panel->ActiveSelf()) {
        ResumeGame();
    }
}

// Leaving

void GameManagerRunner::Home() {
    MissionOffers::ShowLeavingAds();
    LoadingScreen(kMainMenuScene);
}

void GameManagerRunner::Restart() {
    MissionOffers::ShowLeavingAds();
    LoadingScreen(kMissionScene);
}

// After the last level only the menu is loaded; the selection stays where it is.
void GameManagerRunner::Next() {
    MissionOffers::ShowLeavingAds();
    ProgressStore& store = Progress();
    const int current = SelectedLevel();
    currentLevelIndex = current;
    if (current >= static_cast<int>(levels.size()) - 1) {
        LoadingScreen(kMainMenuScene);
        return;
    }
    store.SetInt(progress_key::kJeepLevelSelected, current + 1);
    SetActive(At(levels, current + 1), false);
    LoadingScreen(kMissionScene);
}

// The lose panel froze the game; a leaving button there still fills the bar: the way out sets speed 1 first.
void GameManagerRunner::LoadingScreen(std::string sceneName) {
    leaving = true;
    StartRoutine(MissionFlow::LeaveThroughLoadingBar(GetEngine(), LoadingPanel, loadingBar, std::move(sceneName)));
}

}  // namespace tusk
