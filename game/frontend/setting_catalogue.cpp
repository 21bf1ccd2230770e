// SettingCatalogue: bounds, steps and wording of each setting of the panel.
#include "game/frontend/setting_catalogue.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace tusk {
namespace {

// Describes the player's settings as a table of plain numbers, so that one kind of row can show
// and change any of them. A row looks its entry up by name, reads the current number out of the
// choices, moves it with StepSetting and writes it back through the same entry. The functions here
// only touch the PlayerChoices they are given; saving and applying are left to the caller.
const LookSettings kDefaultLook;

// Look sensitivity is one control for the mouse and the finger: a multiple of their defaults, so a
// player who likes the mouse faster gets a faster finger too.
float LookSpeed(const PlayerChoices& c) { return c.look.mouseSensitivity / kDefaultLook.mouseSensitivity; }
void SetLookSpeed(PlayerChoices& c, float times) {
    c.look.mouseSensitivity = kDefaultLook.mouseSensitivity * times;
    c.look.touchSensitivity = kDefaultLook.touchSensitivity * times;
}

std::string Times(float value) { return fmt::format("{:.1f}\u00d7", value); }
std::string Percent(float value) { return fmt::format("{:.0f}%", value * 100); }
std::string Degrees(float value) { return fmt::format("{:.0f}\u00b0", value); }
std::string OnOff(float value) { return value > 0.5f ? "On" : "Off"; }
std::string QualityName(float value) {
    static const char* const names[] = {"Low", "Medium", "High"};
    return names[std::clamp(static_cast<int>(std::lround(value)), 0, 2)];
}

bool On(float value) { return value > 0.5f; }

// After the name and control come lowest, highest and step, then read, write and describe. The
// lambdas capture nothing, which is what lets them convert to the plain function pointers of
// SettingDef.
const SettingDef kSettings[] = {
    {"lookSensitivity", SettingControl::Steps, 0.2f, 3.0f, 0.1f, LookSpeed, SetLookSpeed, Times},
    {"scopeSensitivity", SettingControl::Steps, 0.1f, 1.0f, 0.05f,
     [](const PlayerChoices& c) { return c.look.scopeSensitivity; },
     [](PlayerChoices& c, float v) { c.look.scopeSensitivity = v; }, Percent},
    {"invertLook", SettingControl::Switch, 0, 1, 1, [](const PlayerChoices& c) { return c.look.invertLook ? 1.0f : 0.0f; },
     [](PlayerChoices& c, float v) { c.look.invertLook = On(v); }, OnOff},
    {"fieldOfView", SettingControl::Steps, 50, 90, 2, [](const PlayerChoices& c) { return c.look.fieldOfView; },
     [](PlayerChoices& c, float v) { c.look.fieldOfView = v; }, Degrees},
    {"masterVolume", SettingControl::Steps, 0, 1, 0.1f, [](const PlayerChoices& c) { return c.sound.masterVolume; },
     [](PlayerChoices& c, float v) { c.sound.masterVolume = v; }, Percent},
    {"fullscreen", SettingControl::Switch, 0, 1, 1,
     [](const PlayerChoices& c) { return c.display.fullscreen ? 1.0f : 0.0f; },
     [](PlayerChoices& c, float v) { c.display.fullscreen = On(v); }, OnOff},
    {"graphicsQuality", SettingControl::Steps, 0, 2, 1,
     [](const PlayerChoices& c) { return static_cast<float>(c.display.quality); },
     [](PlayerChoices& c, float v) { c.display.quality = static_cast<GraphicsQuality>(std::lround(v)); }, QualityName},
    {"colourBlindMarkers", SettingControl::Switch, 0, 1, 1,
     [](const PlayerChoices& c) { return c.display.colourBlindMarkers ? 1.0f : 0.0f; },
     [](PlayerChoices& c, float v) { c.display.colourBlindMarkers = On(v); }, OnOff},
    {"analytics", SettingControl::Switch, 0, 1, 1, [](const PlayerChoices& c) { return c.analytics ? 1.0f : 0.0f; },
     [](PlayerChoices& c, float v) { c.analytics = On(v); }, OnOff},
    {"offlineOk", SettingControl::Switch, 0, 1, 1, [](const PlayerChoices& c) { return c.offlineOk ? 1.0f : 0.0f; },
     [](PlayerChoices& c, float v) { c.offlineOk = On(v); }, OnOff},
};

}  // namespace

// Matches the exact spelling, including case. The pointer leads into a static table, so a row may
// keep it for the whole run.
const SettingDef* FindSetting(std::string_view name) {
    for (const SettingDef& def : kSettings)
        if (name == def.name) return &def;
    return nullptr;
}

float StepSetting(const SettingDef& def, float value, int steps) {
    // Counted in whole steps from the lowest value, so that repeated steps never drift off 0.35 or 62.
    const float place = std::round((value - def.lowest) / def.step) + static_cast<float>(steps);
    // For a field of view of 62 the place is (62 - 50) / 2 = 6; one step up makes it 7, hence 64.
    // At 90 a step up would give 92, and the clamp holds it at 90.
    return std::clamp(def.lowest + place * def.step, def.lowest, def.highest);
}

}  // namespace tusk
