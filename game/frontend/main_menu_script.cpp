// MainMenuScript: mode and level selection, level unlocking, the menu's offers and its loading bar.
#include "game/frontend/main_menu_script.h"

#include <string>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/store/progress_store.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/shell/loading_bar.h"
#include "game/monetization/ad_requests.h"
#include "game/monetization/analytics_events.h"
#include "game/progress/progress_keys.h"

namespace tusk {
namespace {

// Carries the player from the main menu into a mission and keeps the level grids and coin display
// in step with the progress store. A mode button stores the mode, and a level button then stores
// the level under that mode's key and asks for an interstitial. Hunting and jeep go on through a
// timed loading bar, whose routine reads the stored mode back to pick the scene, so the mode has
// to be stored before a level is chosen. The offer buttons only request an ad; the After callbacks
// write the reward to the store first and then redraw from it.
constexpr const char* kHuntingScene = "GamePlay Main";
constexpr const char* kJeepScene = "GamePlay Running";
constexpr const char* kHelicopterScene = "GamePlay Heli";
constexpr float kLoadingSeconds = 5;  // game time
constexpr int kCoinOffer = 500;

}  // namespace

Ref<MainMenuScript> MainMenuScript::instance;

void MainMenuScript::Describe(ComponentTypeBuilder<MainMenuScript>& type) {
    type.Field("mode1Levels", &MainMenuScript::mode1Levels)
        .Field("mode1LevelsLocked", &MainMenuScript::mode1LevelsLocked)
        .Field("mode2Levels", &MainMenuScript::mode2Levels)
        .Field("mode2LevelsLocked", &MainMenuScript::mode2LevelsLocked)
        .Field("mode3Levels", &MainMenuScript::mode3Levels)
        .Field("mode3LevelsLocked", &MainMenuScript::mode3LevelsLocked)
        .Field("modePanel", &MainMenuScript::modePanel)
        .Field("gunSelection", &MainMenuScript::gunSelection)
        .Field("coinsText", &MainMenuScript::coinsText)
        .Field("loadingPanel", &MainMenuScript::loadingPanel)
        .Field("loadingSlider", &MainMenuScript::loadingSlider)
        .Field("unlockButton1", &MainMenuScript::unlockButton1)
        .Field("unlockButton2", &MainMenuScript::unlockButton2)
        .Field("unlockButton3", &MainMenuScript::unlockButton3)
        .Field("unlockPanel", &MainMenuScript::unlockPanel)
        .Method("SelectMode", &MainMenuScript::SelectMode)
        .Method("SelectLevel", &MainMenuScript::SelectLevel)
        .Method("SelectLevelJeep", &MainMenuScript::SelectLevelJeep)
        .Method("SelectLevelHelicopter", &MainMenuScript::SelectLevelHelicopter)
        .Method("GetCoins", &MainMenuScript::GetCoins)
        .Method("UnlockAllLevelsMode1", &MainMenuScript::UnlockAllLevelsMode1)
        .Method("UnlockAllLevelsMode2", &MainMenuScript::UnlockAllLevelsMode2)
        .Method("UnlockAllLevelsMode3", &MainMenuScript::UnlockAllLevelsMode3)
        .Method("ShowInter", &MainMenuScript::ShowInter);
}

ProgressStore& MainMenuScript::Progress() { return GameProgress(GetEngine()); }

void MainMenuScript::Awake() { instance = this; }

// Brings the display in line with the store, since coins and unlocked levels may have changed
// while another scene was running.
void MainMenuScript::Start() {
    UpdateCoins();
    CheckUnlockLevelsMode1();
    CheckUnlockLevelsMode2();
    CheckUnlockLevelsMode3();
    ToggleBannerVisibility(true);
    SetActive(unlockPanel, true);
}

// The banner belongs to the menu: in a mission it would sit over the HUD's clock.
void MainMenuScript::OnDestroy() { ToggleBannerVisibility(false); }

// Selection

void MainMenuScript::SelectMode(int modeIndex) {
    // The stored index outlives this call: LoadingRoutine reads it to choose the scene, so showing
    // the panel without storing it would send the player to the mode picked earlier.
    Progress().SetInt(progress_key::kSelectedMode, modeIndex);
    // The other panels are left as they are: the scene's buttons close them.
    SetActive(At(modePanel, modeIndex), true);
}

// The level goes into the store before anything else, as nothing is handed to the next scene
// directly. LoadingScreen only starts a routine and returns, so the menu keeps running while the
// bar fills.
void MainMenuScript::SelectLevel(int levelIndex) {
    Progress().SetInt(progress_key::kLevelSelected, levelIndex);
    ShowInterstitial();
    LoadingScreen();
}

// Differs from SelectLevel only in the key it writes. It does not set the mode itself; the jeep
// scene follows only if SelectMode stored the jeep mode beforehand.
void MainMenuScript::SelectLevelJeep(int levelIndex) {
    Progress().SetInt(progress_key::kJeepLevelSelected, levelIndex);
    ShowInterstitial();
    LoadingScreen();
}

void MainMenuScript::SelectLevelHelicopter(int levelIndex) {
    Progress().SetInt(progress_key::kHeliLevelSelected, levelIndex);
    ShowInterstitial();
    // The helicopter mode never passes through the loading bar.
    GetEngine().LoadScene(kHelicopterScene);
}

void MainMenuScript::LoadingScreen() {
    // A paused game (speed 0) would never fill the bar.
    GetEngine().time.timeScale = 1;
    SetActive(loadingPanel, true);
    // Stays up for as long as the bar fills; LoadingRoutine takes it down again before the scene
    // changes.
    ShowMRecVisibility();
    StartRoutine(LoadingRoutine());
}

Routine MainMenuScript::LoadingRoutine() {
    // The routine is suspended here until the bar is full, so the mode is read after the wait and
    // not when the level was clicked.
    co_await FillLoadingBar(GetEngine(), loadingSlider, kLoadingSeconds);
    HideMRecVisibility();
    switch (Progress().GetInt(progress_key::kSelectedMode)) {
        case game_mode::kHunting: GetEngine().LoadScene(kHuntingScene); break;
        case game_mode::kJeep: GetEngine().LoadScene(kJeepScene); break;
        default: break;  // the helicopter mode loads at once, without this bar
    }
}

// Level grids

MainMenuScript::ModeGrid MainMenuScript::GridOf(int modeNumber) const {
    // Mode numbers start at 1 here, while the store's keys and modePanel start at 0, hence the
    // `modeNumber - 1` at the key lookups. The result holds references to this component's own
    // fields, so it copies no lists but must not outlive the menu.
    switch (modeNumber) {
        case 1: return {mode1Levels, mode1LevelsLocked, unlockButton1};
        case 2: return {mode2Levels, mode2LevelsLocked, unlockButton2};
        default: return {mode3Levels, mode3LevelsLocked, unlockButton3};
    }
}

// The stored number is the highest open index, not a count of open levels. With 10 buttons and a
// stored 3, indexes 0 to 3 can be clicked and 4 to 9 show their lock; a stored 0 still leaves the
// first level open. Overlay and button are set from the same comparison and must stay opposites.
void MainMenuScript::CheckUnlockLevels(int modeNumber) {
    const ModeGrid grid = GridOf(modeNumber);
    const int unlocked = Progress().GetInt(ModeLevelUnlockedKey(modeNumber - 1));
    const int count = static_cast<int>(grid.levels.size());
    for (int j = 0; j < count; ++j) {
        const auto index = static_cast<size_t>(j);
        SetActive(At(grid.locked, j), j > unlocked);
        if (Button* button = grid.levels[index].Get()) button->interactable = j <= unlocked;
    }
    // Once every level is open the offer goes for good; below that the scene's own state stays.
    if (unlocked >= count) SetActive(grid.unlockOffer, false);
}

void MainMenuScript::CheckUnlockLevelsMode1() { CheckUnlockLevels(1); }
void MainMenuScript::CheckUnlockLevelsMode2() { CheckUnlockLevels(2); }
void MainMenuScript::CheckUnlockLevelsMode3() { CheckUnlockLevels(3); }

void MainMenuScript::UpdateCoins() {
    if (Text* text = coinsText.Get()) text->SetText(std::to_string(Progress().GetInt(progress_key::kTotalCoins)));
}

// Offers: each only asks for a rewarded ad; the reward comes with the broker's callback.

void MainMenuScript::GetCoins() { ShowRewardedAd("500Coins"); }
void MainMenuScript::UnlockAllLevelsMode1() { ShowRewardedAd("UnlockAllLevelsMode1"); }
void MainMenuScript::UnlockAllLevelsMode2() { ShowRewardedAd("UnlockAllLevelsMode2"); }
void MainMenuScript::UnlockAllLevelsMode3() { ShowRewardedAd("UnlockAllLevelsMode3"); }
void MainMenuScript::ShowInter() { ShowInterstitial(); }

// The coins must be in the store before UpdateCoins runs, because it rereads the balance from
// there.
void MainMenuScript::AfterGetCoins() {
    LogAnalyticsEvent("Rewarded500Coins");
    AddCoins(Progress(), kCoinOffer);
    UpdateCoins();
}

// Stores the number of buttons in the grid: 10 buttons store 10, which opens indexes 0 to 9 and
// also meets the `unlocked >= count` test that hides the offer. The number is fixed at the time of
// the reward, so if the grid later grew to 12 buttons, index 11 would be locked again.
void MainMenuScript::AfterUnlockAllLevels(int modeNumber, const char* analyticsEvent) {
    LogAnalyticsEvent(analyticsEvent);
    Progress().SetInt(ModeLevelUnlockedKey(modeNumber - 1), static_cast<int>(GridOf(modeNumber).levels.size()));
    CheckUnlockLevels(modeNumber);
}

void MainMenuScript::AfterUnlockAllLevelsMode1() { AfterUnlockAllLevels(1, "RewardedAdventureAllLevelsUnlocked"); }
void MainMenuScript::AfterUnlockAllLevelsMode2() { AfterUnlockAllLevels(2, "RewardedJeepAllLevelsUnlocked"); }
void MainMenuScript::AfterUnlockAllLevelsMode3() { AfterUnlockAllLevels(3, "RewardedHelicopterAllLevelsUnlocked"); }

}  // namespace tusk
