// UIManager: the main menu's shell — the title panel at start, the stored sound setting and its toggle,
// the timed loading and splash overlays, a second, simpler mode-and-gun path, sharing the game, web
// pages, and quitting the game.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/shell/scene_audio.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;
class ProgressStore;
class Slider;
class Text;
class Toggle;

// Sound off works through the game's global volume only: sources are never muted here, so a mission
// scene that reads "AudioIs?" starts just as silent.
class UIManager : public Component {
public:
    static void Describe(ComponentTypeBuilder<UIManager>& type);

    Ref<GameObject> MainMenu;  // the title panel, shown when the menu starts
    // The second path: its mode panel, then its gun panel (a plain panel, not the carousel).
    Ref<GameObject> ModeSelection;
    Ref<GameObject> GunSelection;
    std::vector<Ref<GameObject>> Guns;  // the gun panel's entries; the scene shows them
    int selectedGunIndex = 0;           // "selected_gun", kept in memory only
    // The overlays, each timed in game seconds with its percentage text.
    Ref<GameObject> loadingPanel;
    Ref<GameObject> SplashPanel;
    Ref<Text> SplashText;
    Ref<Slider> loadingBar;
    Ref<Text> loadingText;
    float timeInterval = 3;
    float SplashInterval = 6;
    Ref<Toggle> AudioToggle;
    // The share message: these, then the game's store page.
    std::string subject = "Tuskmoor";
    std::string body;

    // The second path, bound to its buttons: the title goes to the mode panel, a mode (a scene build
    // index) to the gun panel, and a gun starts loading that scene; each step behind the loading overlay.
    void Main();
    void ModeSelected(int mode);
    void GunSelected(int gun);
    // A new call starts its overlay over; the overlay hides itself when its time is up.
    void ActivateLoadingScreen();
    void ActivateSplashScreen();
    // Bound to the sound toggle's change: applies its new state.
    void MuteEverything();
    // Shares the game through the device; on the desktop the message goes to the clipboard.
    void shareText();
    // Opens `address`, given by the button, in the browser (http and https addresses only).
    void URLOpener(const std::string& address);
    void ApplicationQuit();

protected:
    void Awake() override;
    void Start() override;

private:
    ProgressStore& Progress();
    void RestoreSoundSetting();
    // Shows `panel` for `seconds`, writing `prefix` + the fill in whole percent + "%" into `text`.
    Routine Overlay(Ref<GameObject> panel, float seconds, Ref<Slider> bar, Ref<Text> text, const char* prefix);

    SceneAudio audio;  // AS and AL: the scene's sources and listener, taken when the menu starts
    RoutineHandle loadingOverlay, splashOverlay;
};

}  // namespace tusk
