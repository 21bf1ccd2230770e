// PauseMenu: stopping and restarting game time.
#include "kit/controls/pause_menu.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"

namespace tusk {

void PauseMenu::Describe(ComponentTypeBuilder<PauseMenu>& type) {
    type.Field("panel", &PauseMenu::panel)
        .Method("TogglePause", &PauseMenu::TogglePause)
        .Method("Pause", &PauseMenu::Pause)
        .Method("Resume", &PauseMenu::Resume);
}

void PauseMenu::Awake() {
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
}

void PauseMenu::TogglePause() {
    if (paused) {
        Resume();
    } else {
        Pause();
    }
}

void PauseMenu::Pause() {
    paused = true;
    GetEngine().time.timeScale = 0;
    if (GameObject* shown = panel.Get()) shown->SetActive(true);
}

void PauseMenu::Resume() {
    paused = false;
    GetEngine().time.timeScale = 1;
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
}

void PauseMenu::OnDestroy() {
    // Game speed outlives the scene: leaving while paused must not freeze the next one.
    if (paused) GetEngine().time.timeScale = 1;
}

}  // namespace tusk
