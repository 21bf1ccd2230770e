// UIManager: menu start-up, the sound toggle, the overlays, the second selection path and quit.
#include "game/frontend/ui_manager.h"

#include <cmath>
#include <string>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/frontend/device_links.h"
#include "game/progress/progress_keys.h"
#include "game/shell/loading_bar.h"

namespace tusk {

// Drives the menu from stored progress and from button and toggle events. Awake makes sure a level
// selection exists; Start resets the game speed, shows the title panel, collects the scene's audio
// and applies the stored sound setting. On the second path the mode and gun choices go into the
// store, and the gun step reads the mode back as the scene to load. Each step of that path starts
// the loading overlay, a coroutine whose handle is kept so that a new call can replace it.
void UIManager::Describe(ComponentTypeBuilder<UIManager>& type) {
    type.Field("MainMenu", &UIManager::MainMenu)
        .Field("ModeSelection", &UIManager::ModeSelection)
        .Field("GunSelection", &UIManager::GunSelection)
        .Field("Guns", &UIManager::Guns)
        .Field("loadingPanel", &UIManager::loadingPanel)
        .Field("SplashPanel", &UIManager::SplashPanel)
        .Field("SplashText", &UIManager::SplashText)
        .Field("loadingBar", &UIManager::loadingBar)
        .Field("loadingText", &UIManager::loadingText)
        .Field("timeInterval", &UIManager::timeInterval)
        .Field("SplashInterval", &UIManager::SplashInterval)
        .Field("AudioToggle", &UIManager::AudioToggle)
        .Field("subject", &UIManager::subject)
        .Field("body", &UIManager::body)
        .Method("Main", &UIManager::Main)
        .Method("ModeSelected", &UIManager::ModeSelected)
        .Method("GunSelected", &UIManager::GunSelected)
        .Method("ActivateLoadingScreen", &UIManager::ActivateLoadingScreen)
        .Method("ActivateSplashScreen", &UIManager::ActivateSplashScreen)
        .Method("MuteEverything", &UIManager::MuteEverything)
        .Method("shareText", &UIManager::shareText)
        .Method("URLOpener", &UIManager::URLOpener)
        .Method("ApplicationQuit", &UIManager::ApplicationQuit);
}

ProgressStore& UIManager::Progress() { return GameProgress(GetEngine()); }

void UIManager::Awake() {
    ProgressStore& store = Progress();
    // Writes only when the key is absent, so a level chosen earlier survives a return to the menu.
    if (!store.HasKey(progress_key::kLevelSelected)) store.SetInt(progress_key::kLevelSelected, 0);
}

void UIManager::Start() {
    GetEngine().time.timeScale = 1;
    SetActive(MainMenu, true);
    selectedGunIndex = Progress().GetInt(progress_key::kSelectedGun);
    // Must come before RestoreSoundSetting, which calls UnmuteAll on the audio collected here.
    audio = SceneAudio::Collect(GetGameObject().GetScene());
    RestoreSoundSetting();
}

void UIManager::RestoreSoundSetting() {
    ProgressStore& store = Progress();
    Toggle* toggle = AudioToggle.Get();
    // Restoring the toggle is not a change of the player's: its listeners stay quiet.
    auto setToggle = [toggle](bool on) {
        if (toggle) toggle->SetIsOn(on, false);
    };
    // With nothing stored, sound counts as on: 1 is written, so the next start takes the switch
    // below. This branch leaves the global volume as it is.
    if (!store.HasKey(progress_key::kAudioIs)) {
        store.SetInt(progress_key::kAudioIs, 1);
        setToggle(true);
        audio.UnmuteAll();
        return;
    }
    switch (store.GetInt(progress_key::kAudioIs)) {
        case 0:
            setToggle(false);
            SetGlobalVolume(GetEngine(), 0);
            break;
        case 1:
            setToggle(true);
            SetGlobalVolume(GetEngine(), 1);
            audio.UnmuteAll();
            break;
        default: break;  // an unknown value leaves the sound as the engine started it
    }
}

void UIManager::MuteEverything() {
    // The toggle's current state decides, not the stored value; without a toggle neither the
    // volume nor the store changes.
    const Toggle* toggle = AudioToggle.Get();
    if (!toggle) return;
    if (toggle->isOn) {
        SetGlobalVolume(GetEngine(), 1);
        audio.UnmuteAll();
        Progress().SetInt(progress_key::kAudioIs, 1);
    } else {
        SetGlobalVolume(GetEngine(), 0);
        Progress().SetInt(progress_key::kAudioIs, 0);
    }
}

// The second path

void UIManager::Main() {
    ActivateLoadingScreen();
    SetActive(ModeSelection, true);
    SetActive(MainMenu, false);
}

void UIManager::ModeSelected(int mode) {
    // GunSelected reads this back from the store: ModeSelected(2) followed by GunSelected(1)
    // stores gun 1 and loads build index 2.
    Progress().SetInt(progress_key::kSelectedModeIndex, mode);
    ActivateLoadingScreen();
    SetActive(GunSelection, true);
    SetActive(ModeSelection, false);
}

void UIManager::GunSelected(int gun) {
    Progress().SetInt(progress_key::kSelectedGun, gun);
    selectedGunIndex = gun;
    log::Write(std::to_string(gun));
    ActivateLoadingScreen();
    // Not waited for: the scene replaces this one at the end of the frame (a build index no scene has
    // is logged by the engine, and the menu stays).
    GetEngine().LoadSceneAsync(Progress().GetInt(progress_key::kSelectedModeIndex));
}

// Overlays

void UIManager::ActivateLoadingScreen() {
    // Without this stop, the older run would hide the panel under the newer one: with 3 seconds
    // per run and a second call at 2, the panel would vanish at 3 instead of 5.
    StopRoutine(loadingOverlay);
    loadingOverlay = StartRoutine(Overlay(loadingPanel, timeInterval, loadingBar, loadingText, ""));
}

void UIManager::ActivateSplashScreen() {
    StopRoutine(splashOverlay);
    // No slider is passed, so progress shows only in SplashText. The separate handle lets this
    // overlay run alongside the loading one.
    splashOverlay = StartRoutine(Overlay(SplashPanel, SplashInterval, {}, SplashText, "Loading : "));
}

Routine UIManager::Overlay(Ref<GameObject> panel, float seconds, Ref<Slider> bar, Ref<Text> text, const char* prefix) {
    SetActive(panel, true);
    // The lambda copies the prefix pointer, not its characters, so callers must pass a string that
    // outlives the fill, as the literals above do.
    co_await FillLoadingBar(GetEngine(), bar, seconds, [text, prefix](float fill) {
        // Rounds to the nearest whole percent: a fill of 0.456 with the splash prefix gives
        // "Loading : 46%".
        if (Text* shown = text.Get()) shown->SetText(prefix + std::to_string(std::lround(fill * 100)) + "%");
    });
    SetActive(panel, false);
}

void UIManager::shareText() { ShareGame(GetEngine(), subject, body); }

void UIManager::URLOpener(const std::string& address) { OpenWebPage(GetEngine(), address); }

void UIManager::ApplicationQuit() { GetEngine().Quit(); }

}  // namespace tusk
