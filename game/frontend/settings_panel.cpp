// SettingsPanel: opening, closing and resetting the settings card.
#include "game/frontend/settings_panel.h"

#include <vector>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/frontend/setting_row.h"
#include "kit/settings/player_settings.h"

namespace tusk {

void SettingsPanel::Describe(ComponentTypeBuilder<SettingsPanel>& type) {
    type.Field("openedFrom", &SettingsPanel::openedFrom)
        .Method("Open", &SettingsPanel::Open)
        .Method("Close", &SettingsPanel::Close)
        .Method("ResetToDefaults", &SettingsPanel::ResetToDefaults);
}

void SettingsPanel::Open() {
    // The file may have been changed by another panel (menu or pause) since this one last showed.
    RefreshRows();
    GetGameObject().SetActive(true);
}

void SettingsPanel::Close() { GetGameObject().SetActive(false); }

void SettingsPanel::ResetToDefaults() {
    if (PlayerSettings* settings = GetEngine().GetSystem<PlayerSettings>()) settings->ResetToDefaults();
    RefreshRows();
}

void SettingsPanel::Update() {
    const GameObject* from = openedFrom.Get();
    if (from && !from->ActiveInHierarchy()) Close();
}

void SettingsPanel::RefreshRows() {
    std::vector<SettingRow*> rows;
    GetGameObject().GetComponentsInChildren(rows, true);
    for (SettingRow* row : rows) row->Refresh();
}

}  // namespace tusk
