// SettingRow: a row's buttons and switch into the player's settings, and the value shown back.
#include "game/frontend/setting_row.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/frontend/setting_catalogue.h"
#include "kit/settings/player_settings.h"

namespace tusk {

// A row names its setting; a misspelt name is a content error found when the scene is built.
template <>
struct FieldCodec<const SettingDef*> {
    static std::string Expected() {
        return "a setting's name (lookSensitivity, scopeSensitivity, invertLook, fieldOfView, masterVolume, "
               "fullscreen, graphicsQuality, colourBlindMarkers, analytics)";
    }
    // A value that is not a string fails in the same way as an unknown name. `out` is written only
    // on success, so a failed read leaves the field as it was.
    static bool Read(const ContentValue& value, const SettingDef*& out, LoadContext& ctx) {
        const SettingDef* found = value.IsString() ? FindSetting(value.AsString()) : nullptr;
        if (!found) return FailExpected(ctx, Expected(), value);
        out = found;
        return true;
    }
};

void SettingRow::Describe(ComponentTypeBuilder<SettingRow>& type) {
    type.Field("setting", &SettingRow::setting)
        .Field("label", &SettingRow::label)
        .Field("labelText", &SettingRow::labelText)
        .Field("valueText", &SettingRow::valueText)
        .Field("bar", &SettingRow::bar)
        .Field("lessButton", &SettingRow::lessButton)
        .Field("moreButton", &SettingRow::moreButton)
        .Field("toggle", &SettingRow::toggle)
        .Method("Step", &SettingRow::Step)
        .Method("Switch", &SettingRow::Switch)
        .Method("Refresh", &SettingRow::Refresh);
}

// Wires up whichever controls the row has; a button or toggle left unset is passed over, so
// stepped rows and switch rows share this code. The listeners hold a Ref and not `this`, and look
// the row up at each click, so a click after the row is gone does nothing.
void SettingRow::Awake() {
    if (Text* text = labelText.Get()) text->text = label;
    // Bound here rather than in content, so that every row instance of a template works alike.
    Ref<SettingRow> self(this);
    auto onClick = [self](const Ref<Button>& button, int steps) {
        if (Button* b = button.Get())
            b->onClick.AddListener([self, steps] {
                if (SettingRow* row = self.Get()) row->Step(steps);
            });
    };
    onClick(lessButton, -1);
    onClick(moreButton, +1);
    if (Toggle* t = toggle.Get())
        t->onValueChanged.AddListener([self](bool on) {
            if (SettingRow* row = self.Get()) row->Switch(on);
        });
    Refresh();
}

PlayerSettings* SettingRow::Settings() const { return GetEngine().GetSystem<PlayerSettings>(); }

// Starts from the value in force and not from what the bar shows, so a change made elsewhere is
// not overwritten by an old number. For a switch the sign and size of `steps` play no part.
void SettingRow::Step(int steps) {
    const PlayerSettings* settings = Settings();
    if (!setting || !settings) return;
    const float now = setting->read(settings->Choices());
    if (setting->control == SettingControl::Switch) Write(now > 0.5f ? 0.0f : 1.0f);
    else Write(StepSetting(*setting, now, steps));
}

// Ignored for a stepped setting, where writing 0 or 1 would make no sense as a value.
void SettingRow::Switch(bool on) {
    if (setting && setting->control == SettingControl::Switch) Write(on ? 1.0f : 0.0f);
}

// Expects `setting` to be set; both callers test it first. The choices are copied, changed in one
// place and handed back whole, so the other settings keep their values.
void SettingRow::Write(float value) {
    if (PlayerSettings* settings = Settings()) {
        PlayerChoices chosen = settings->Choices();
        setting->write(chosen, value);
        settings->Set(chosen);
    }
    // Reads the value back from the settings, so the row shows what is now in force and not merely
    // what was asked for.
    Refresh();
}

// Without a PlayerSettings system the row shows the defaults of a fresh PlayerChoices.
void SettingRow::Refresh() {
    const PlayerSettings* settings = Settings();
    if (!setting) return;
    const float value = setting->read(settings ? settings->Choices() : PlayerChoices{});
    if (Text* text = valueText.Get()) text->text = setting->describe(value);
    if (Slider* slider = bar.Get()) {
        // The bounds go in before the value, so that it is placed on this setting's own scale,
        // such as 50 to 90 for the field of view.
        slider->minValue = setting->lowest;
        slider->maxValue = setting->highest;
        slider->SetValue(value);
    }
    // Shown without telling the listeners: showing a value is no change of it.
    if (Toggle* t = toggle.Get()) t->SetIsOn(value > 0.5f, false);
}

}  // namespace tusk
