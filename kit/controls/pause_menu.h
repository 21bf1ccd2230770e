// PauseMenu: a plain pause for scenes without a mission controller — game speed 0 and a panel.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;

// Bind FirstPersonControls.onPause to TogglePause and the panel's button to Resume. Mission scenes
// bind onPause to their controller instead.
class PauseMenu : public Component {
public:
    static void Describe(ComponentTypeBuilder<PauseMenu>& type);

    Ref<GameObject> panel;

    void TogglePause();
    void Pause();
    void Resume();
    bool IsPaused() const { return paused; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool paused = false;
};

}  // namespace tusk
