// UIManager: the main menu's shell — the title panel at start, the stored sound setting and its toggle,
// and quitting the game.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/shell/scene_audio.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;
class ProgressStore;
class Toggle;

// Sound off works through the game's global volume only: sources are never muted here, so a mission
// scene that reads "AudioIs?" starts just as silent.
class UIManager : public Component {
public:
    static void Describe(ComponentTypeBuilder<UIManager>& type);

    Ref<GameObject> MainMenu;  // the title panel, shown when the menu starts
    int selectedGunIndex = 0;  // "selected_gun", kept in memory only
    Ref<Toggle> AudioToggle;

    // Bound to the sound toggle's change: applies its new state.
    void MuteEverything();
    void ApplicationQuit();

protected:
    void Awake() override;
    void Start() override;

private:
    ProgressStore& Progress();
    void RestoreSoundSetting();

    SceneAudio audio;  // AS and AL: the scene's sources and listener, taken when the menu starts
};

}  // namespace tusk
