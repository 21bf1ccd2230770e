// GameManagerHeli: the helicopter mission's flow, from scene start-up to the loading bar out of it.
#include "game/mission/game_manager_heli.h"

#include <algorithm>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/render/model_part.h"
#include "engine/render/render_settings.h"
#include "engine/store/progress_store.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/cinematics/mount_player_to_jeep.h"
#include "game/combat/soldier_health.h"
#include "game/mission/level_helicopter.h"
#include "game/monetization/analytics_events.h"
#include "game/shell/loading_bar.h"
#include "game/shell/scene_audio.h"
#include "kit/controls/first_person_controls.h"
#include "kit/markers/target_markers.h"

namespace tusk {
namespace {

constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kMissionScene = "GamePlay Heli";
constexpr const char* kGunHolderTag = "gun";

constexpr float kMarkersDelaySeconds = 0.001f;  // game time
constexpr float kReviveExtraSeconds = 30;
constexpr double kWinDelaySeconds = 1.5;        // game time
constexpr double kWinPanelDelaySeconds = 0.2;   // game time
constexpr float kLoadingSeconds = 5;            // game time
constexpr int kSnowFromGroup = 2;               // the third sky brings snow
constexpr int kFirstUngroupedLevel = 10;        // from here on every level has the snow sky

// Sky group of a level: 0, 3, 6, 9 -> 0; 1, 4, 7 -> 1; 2, 5, 8 and every later level -> 2.
int SkyGroup(int levelIndex) { return levelIndex >= kFirstUngroupedLevel ? kSnowFromGroup : levelIndex % 3; }

// The shapes drawn by the object itself, not by its children.
void ShowOwnParts(const Ref<GameObject>& object, bool show) {
    GameObject* o = object.Get();
    if (!o) return;
    for (const auto& component : o->Components())
        if (auto* part = dynamic_cast<ModelPart*>(component.get())) part->SetEnabled(show);
}

void Enable(const Ref<AudioSource>& source, bool on) {
    if (AudioSource* s = source.Get()) s->SetEnabled(on);
}

}  // namespace

Ref<GameManagerHeli> GameManagerHeli::Instance;

void GameManagerHeli::Describe(ComponentTypeBuilder<GameManagerHeli>& type) {
    type.Field("WinPanel", &GameManagerHeli::WinPanel)
        .Field("LosePanel", &GameManagerHeli::LosePanel)
        .Field("PausePanel", &GameManagerHeli::PausePanel)
        .Field("ObjectivePanel", &GameManagerHeli::ObjectivePanel)
        .Field("touchControls", &GameManagerHeli::touchControls)
        .Field("canvasMain", &GameManagerHeli::canvasMain)
        .Field("LoadingPanel", &GameManagerHeli::LoadingPanel)
        .Field("doubleCoinsButton", &GameManagerHeli::doubleCoinsButton)
        .Field("loadingBar", &GameManagerHeli::loadingBar)
        .Field("promo", &GameManagerHeli::promo)
        .Field("promoP", &GameManagerHeli::promoP)
        .Field("BG1", &GameManagerHeli::BG1)
        .Field("BG2", &GameManagerHeli::BG2)
        .Field("EnemiesLeftTxt", &GameManagerHeli::EnemiesLeftTxt)
        .Field("lvlNumTxt", &GameManagerHeli::lvlNumTxt)
        .Field("winTimeText", &GameManagerHeli::winTimeText)
        .Field("failTimeText", &GameManagerHeli::failTimeText)
        .Field("winbodyShotText", &GameManagerHeli::winbodyShotText)
        .Field("failbodyShotText", &GameManagerHeli::failbodyShotText)
        .Field("winheadShotText", &GameManagerHeli::winheadShotText)
        .Field("failheadShotText", &GameManagerHeli::failheadShotText)
        .Field("wincoinsText", &GameManagerHeli::wincoinsText)
        .Field("failcoinsText", &GameManagerHeli::failcoinsText)
        .Field("timerText", &GameManagerHeli::timerText)
        .Field("skyboxes", &GameManagerHeli::skyboxes)
        .Field("spawns", &GameManagerHeli::spawns)
        .Field("soldiers", &GameManagerHeli::soldiers)
        .Field("bodyShot", &GameManagerHeli::bodyShot)
        .Field("headShot", &GameManagerHeli::headShot)
        .Field("helicopterObject", &GameManagerHeli::helicopterObject)
        .Field("helicopterInside", &GameManagerHeli::helicopterInside)
        .Field("failRevivePanel", &GameManagerHeli::failRevivePanel)
        .Field("failReviveText", &GameManagerHeli::failReviveText)
        .Field("reviveImage", &GameManagerHeli::reviveImage)
        .Field("failReason", &GameManagerHeli::failReason)
        .Field("winA", &GameManagerHeli::winA)
        .Field("snowParticle", &GameManagerHeli::snowParticle)
        .Field("targetMarkers", &GameManagerHeli::targetMarkers)
        .Method("onObjectiveDisable", &GameManagerHeli::onObjectiveDisable)
        .Method("Next", &GameManagerHeli::Next)
        .Method("Restart", &GameManagerHeli::Restart)
        .Method("Home", &GameManagerHeli::Home)
        .Method("Skip", &GameManagerHeli::Skip)
        .Method("DoubleCoins", &GameManagerHeli::DoubleCoins)
        .Method("CanStopFailRevive", &GameManagerHeli::CanStopFailRevive)
        .Method("PauseGame", &GameManagerHeli::PauseGame)
        .Method("ResumeGame", &GameManagerHeli::ResumeGame)
        .Method("Win", &GameManagerHeli::Win);
}

std::string GameManagerHeli::FormatTime(float seconds) { return ClockText(seconds, ":"); }

ProgressStore& GameManagerHeli::Progress() const { return GameProgress(GetEngine()); }

int GameManagerHeli::SelectedLevel() const {
    return StoredLevel(Progress(), progress_key::kHeliLevelSelected, static_cast<int>(spawns.size()));
}

// The game speed is left as it is: the scene comes straight from the menu.
void GameManagerHeli::Awake() {
    Instance = this;
    BecomeCurrent();
    // Before any Start: the level's objective reads the selection too.
    SelectedLevelInRange(Progress(), progress_key::kHeliLevelSelected, static_cast<int>(spawns.size()));
}

// Set-up

void GameManagerHeli::Start() {
    currentLevelIndex = SelectedLevel();
    SetActive(touchControls, false);
    ListenForKitPause();
    StartFunc();
}

// The gunner's kit raises its pause on Escape and on the overlay's button.
void GameManagerHeli::ListenForKitPause() {
    GameObject* holder = GetEngine().FindWithTag(kGunHolderTag);
    auto* controls = holder ? holder->GetComponentInParent<FirstPersonControls>() : nullptr;
    if (!controls) return;
    controls->onPause.AddListener([self = Ref<GameManagerHeli>(this)] {
        if (GameManagerHeli* mission = self.Get()) mission->KitPause();
    });
}

// Pauses a mission in play and, pressed again on the pause panel, resumes it. Once the loading bar is up
// a pause would stop the bar for good behind its panel.
void GameManagerHeli::KitPause() {
    if (!flow.Running() || leaving) return;
    const GameObject* pausePanel = PausePanel.Get();
    if (RunsUnpaused()) {
        PauseGame();
    } else if (pausePanel && pausePanel->ActiveSelf()) {
        ResumeGame();
    }
}

// The clock runs from here, while the briefing is still up.
void GameManagerHeli::StartFunc() {
    SetActive(ObjectivePanel, true);
    MissionOffers::ShowPanelAd();
    SceneAudio audio = SceneAudio::Collect(GetGameObject().GetScene());
    AS = std::move(audio.sources);
    AL = audio.listener;
    CheckMuteStatus();
    Invoke(&GameManagerHeli::DisableMarkersWithDelay, kMarkersDelaySeconds);
    Time& time = GetEngine().time;
    time.targetFrameRate = 60;
    time.sleepTimeout = SleepTimeout::NeverSleep;
    const LevelHelicopter* level = LevelHelicopter::Instance.Get();
    WriteText(lvlNumTxt, std::to_string(SelectedLevel() + 1));
    TotalEnemies = level ? At(level->totalEnemies, currentLevelIndex) : 0;
    SetActive(canvasMain, true);
    updateTotalEnemiesText();
    PlayLoops();
    flow.StartClock(level ? level->LevelTime : 0);
    currentTime = totalTime;
}

void GameManagerHeli::CheckMuteStatus() { ApplyStoredSoundSetting(GetEngine()); }

void GameManagerHeli::PlayLoops() {
    PlayLoop(BG1, true);
    PlayLoop(BG2, true);
}

// Briefing

void GameManagerHeli::onObjectiveDisable() {
    MissionOffers::HidePanelAd();
    SetActive(ObjectivePanel, false);
    panels.SetMarkersOn(true);
    panels.ShowHud(true);
    DressLevel(currentLevelIndex);
}

// Even levels: the gunner at the fixed door position. Odd levels: the gunner rides the flying helicopter,
// whose hull and cabin are hidden so they do not fill the view.
void GameManagerHeli::DressLevel(int levelIndex) {
    const bool flying = levelIndex % 2 != 0;
    SetActive(At(soldiers, flying ? 1 : 0), true);
    if (flying) {
        if (GameObject* helicopter = helicopterObject.Get()) {
            if (auto* mount = helicopter->GetComponent<MountPlayerToJeep>()) mount->SetEnabled(true);
            if (auto* flight = helicopter->GetComponent<Animator>()) flight->SetEnabled(true);
        }
        ShowOwnParts(helicopterObject, false);
        ShowOwnParts(helicopterInside, false);
    }
    SetActive(At(spawns, levelIndex), true);
    const int group = SkyGroup(levelIndex);
    if (RenderSettings* settings = RenderSettings::Find(GetEngine()))
        if (const std::string sky = At(skyboxes, group); !sky.empty()) settings->skyLook = sky;
    if (group == kSnowFromGroup) SetActive(snowParticle, true);
}

// The clock

bool GameManagerHeli::RunsUnpaused() const {
    return flow.Running() && !leaving && GetEngine().time.timeScale != 0;
}

void GameManagerHeli::Update() {
    if (!flow.Running()) return;
    // A mission must not run on unseen: losing the window's focus pauses it as the pause button does.
    if (GetEngine().input.FocusLostThisFrame() && RunsUnpaused()) PauseGame();
    if (!flow.Tick(GetEngine().time.deltaTime)) {
        WriteText(timerText, FormatTime(totalTime));
        return;
    }
    WriteText(timerText, "00:00");
    ReportFailure(fail_reason::kTimesUp);
}

void GameManagerHeli::updateTotalEnemiesText() {
    const LevelHelicopter* level = LevelHelicopter::Instance.Get();
    const int remaining = level ? level->RemainingEnemies : 0;
    WriteText(EnemiesLeftTxt, std::to_string(remaining) + " / " + std::to_string(TotalEnemies));
}

// The mission seam

void GameManagerHeli::ReportKill(KillKind kind, KillCounter counter) {
    const bool head = kind == KillKind::Head;
    if (counter == KillCounter::Target) SetActive(head ? headShot : bodyShot, true);
    ++(head ? headShotsC : bodyShotsC);
}

void GameManagerHeli::ReportFailure(const std::string& reason) {
    Progress().SetString(progress_key::kFailReason, reason);
    GameLose();
}

void GameManagerHeli::ReportTargetDown() {
    if (LevelHelicopter* level = LevelHelicopter::Instance.Get()) level->OnEnemyKilled();
}

void GameManagerHeli::ReportBodyRemoved() {
    if (LevelHelicopter* level = LevelHelicopter::Instance.Get()) level->UpdateEnemies();
}

std::optional<int> GameManagerHeli::TargetsLeft() const {
    const LevelHelicopter* level = LevelHelicopter::Instance.Get();
    if (!level) return std::nullopt;
    return level->RemainingEnemies;
}

// Failure and revive

void GameManagerHeli::GameLose() {
    if (flow.TakeFailure()) failSequence = StartRoutine(FailSequence());
}

// Real time throughout; the lose panel then freezes the game.
Routine GameManagerHeli::FailSequence() {
    const std::string reason = Progress().GetString(progress_key::kFailReason);
    WriteText(failReason, reason);
    panels.SetMarkersOn(false);
    SetActive(touchControls, false);
    Enable(BG1, false);
    Enable(BG2, false);
    SetActive(failRevivePanel, true);
    co_await MissionFlow::ReviveCountdown(failReviveText, reviveImage);
    failSequence = {};
    SetActive(failRevivePanel, false);
    LogAnalyticsEvent("ModeHelicopterFailLevel_" + std::to_string(LevelNumber()) + reason);
    panels.SetMarkersOn(false);
    SetActive(touchControls, false);
    // The lose panel shows what was played; a lost mission pays nothing.
    panels.ShowResult({elapsedTime, bodyShotsC, headShotsC, 0});
    SetActive(LosePanel, true);
    GetEngine().time.timeScale = 0;
}

void GameManagerHeli::CanStopFailRevive() {
    // Without a broker nothing happens and the countdown runs on.
    if (!MissionOffers::CanOffer()) return;
    StopRoutine(failSequence);
    offers.OfferRevive();
}

void GameManagerHeli::AfterCanStopFailRevive() {
    offers.TakeRevive();
    SetActive(failRevivePanel, false);
    if (SoldierHealth* health = SoldierHealth::Instance.Get()) health->Revive();
    flow.Resume(kReviveExtraSeconds);
    SetActive(touchControls, true);
    panels.SetMarkersOn(true);
    Enable(BG1, true);
    Enable(BG2, true);
    PlayLoops();
    // The last body left the field behind the countdown: the revived mission is won at once.
    if (TargetsLeft() == 0) Win();
}

// Win

// The first of win and failure decides: a removal that empties the field behind the revive countdown is
// no win, and every later removal finds the mission decided.
void GameManagerHeli::Win() {
    if (flow.TakeWin()) StartRoutine(WinAfter());
}

Routine GameManagerHeli::WinAfter() {
    co_await WaitForSeconds{kWinDelaySeconds};
    SetActive(winA, true);
    const int levelIndex = SelectedLevel();
    SetActive(At(spawns, levelIndex), false);
    LogAnalyticsEvent("ModeHelicopterWinLevel_" + std::to_string(levelIndex + 1));
    panels.SetMarkersOn(false);
    HasWon = true;
    StartRoutine(VictoryPanelDisable());
    if (BG1 && BG2) {
        Enable(BG1, false);
        Enable(BG2, false);
    }
    RaiseLevelUnlocked(Progress(), game_mode::kHelicopter);
    SetTexts();
}

Routine GameManagerHeli::VictoryPanelDisable() {
    co_await WaitForSeconds{kWinPanelDelaySeconds};
    SetActive(WinPanel, true);
    SetActive(touchControls, false);
    panels.SetMarkersOn(false);
}

void GameManagerHeli::SetTexts() { coins = panels.ShowMissionResult(elapsedTime, bodyShotsC, headShotsC); }

// Rewarded offers

void GameManagerHeli::DoubleCoins() { offers.OfferDoubleCoins(); }

void GameManagerHeli::AfterDoubleCoins() {
    MissionOffers::TakeDoubleCoins(Progress(), coins, panels, doubleCoinsButton);
}

void GameManagerHeli::Skip() { offers.OfferSkipLevel(); }

void GameManagerHeli::AfterSkip() {
    offers.TakeSkipLevel(Progress(), LevelNumber());
    Next();
}

// Pause

void GameManagerHeli::PauseGame() {
    SetActive(PausePanel, true);
    panels.SetMarkersOn(false);
    MissionOffers::ShowPauseAd();
    GetEngine().time.timeScale = 0;
}

void GameManagerHeli::ResumeGame() {
    SetActive(PausePanel, false);
    panels.SetMarkersOn(true);
    MissionOffers::ShowPauseAd();
    GetEngine().time.timeScale = 1;
}

// Leaving: no advertisement on any of these roads.

void GameManagerHeli::Home() { LoadingScreen(kMainMenuScene); }

void GameManagerHeli::Restart() { LoadingScreen(kMissionScene); }

void GameManagerHeli::Next() {
    ProgressStore& store = Progress();
    const int current = SelectedLevel();
    currentLevelIndex = current;
    if (current >= static_cast<int>(spawns.size()) - 1) {
        LoadingScreen(kMainMenuScene);
        return;
    }
    store.SetInt(progress_key::kHeliLevelSelected, current + 1);
    SetActive(At(spawns, current + 1), false);
    LoadingScreen(kMissionScene);
}

// Speed 1 first: a leaving button pressed behind the frozen lose panel still fills the bar.
void GameManagerHeli::LoadingScreen(std::string sceneName) {
    GetEngine().time.timeScale = 1;
    leaving = true;
    SetActive(LoadingPanel, true);
    StartRoutine(LoadNextLevel(std::move(sceneName)));
}

Routine GameManagerHeli::LoadNextLevel(std::string sceneName) {
    co_await FillLoadingBar(GetEngine(), loadingBar, kLoadingSeconds);
    GetEngine().LoadScene(sceneName);
}

}  // namespace tusk
