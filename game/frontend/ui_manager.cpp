// UIManager: menu start-up, the sound toggle and quit.
#include "game/frontend/ui_manager.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/store/progress_store.h"
#include "engine/ui/toggle.h"
#include "game/progress/progress_keys.h"

namespace tusk {

void UIManager::Describe(ComponentTypeBuilder<UIManager>& type) {
    type.Field("MainMenu", &UIManager::MainMenu)
        .Field("AudioToggle", &UIManager::AudioToggle)
        .Method("MuteEverything", &UIManager::MuteEverything)
        .Method("ApplicationQuit", &UIManager::ApplicationQuit);
}

ProgressStore& UIManager::Progress() { return GameProgress(GetEngine()); }

void UIManager::Awake() {
    ProgressStore& store = Progress();
    if (!store.HasKey(progress_key::kLevelSelected)) store.SetInt(progress_key::kLevelSelected, 0);
}

void UIManager::Start() {
    GetEngine().time.timeScale = 1;
    SetActive(MainMenu, true);
    selectedGunIndex = Progress().GetInt(progress_key::kSelectedGun);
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

void UIManager::ApplicationQuit() { GetEngine().Quit(); }

}  // namespace tusk
