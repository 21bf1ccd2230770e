// SettingsPanel: the player's settings card over the main menu or a paused mission.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;

// Sits on the root of content/templates/settings_panel.json, whose rows are SettingRows. A scene places
// an instance (inactive) and binds a button to Open; a mission sets `openedFrom` to its pause panel, so
// that resuming by key or button also puts the settings away.
class SettingsPanel : public Component {
public:
    static void Describe(ComponentTypeBuilder<SettingsPanel>& type);

    Ref<GameObject> openedFrom;

    void Open();
    void Close();
    // Every setting but the analytics consent back to its default, saved and applied at once.
    void ResetToDefaults();

protected:
    void Update() override;

private:
    void RefreshRows();
};

}  // namespace tusk
