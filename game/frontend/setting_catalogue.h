// SettingCatalogue: every setting the settings panel offers, by the name its rows give in content.
#pragma once

#include <string>
#include <string_view>

#include "kit/settings/player_settings.h"

namespace tusk {

enum class SettingControl {
    Steps,   // a bar with a minus and a plus button (numbers, and choices from first to last)
    Switch,  // on or off
};

// A setting read and written as a number: a switch is 0 or 1, a choice its place in the list.
struct SettingDef {
    const char* name;
    SettingControl control;
    float lowest;
    float highest;
    float step;
    float (*read)(const PlayerChoices& choices);
    void (*write)(PlayerChoices& choices, float value);
    std::string (*describe)(float value);  // the value as the row shows it: "1.2×", "62°", "80%", "Low", "On"
};

// nullptr for a name no setting has.
const SettingDef* FindSetting(std::string_view name);

// `value` moved by `steps` whole steps, kept on the step grid and within the bounds.
float StepSetting(const SettingDef& def, float value, int steps);

}  // namespace tusk
