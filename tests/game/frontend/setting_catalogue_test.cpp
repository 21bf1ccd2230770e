// The settings catalogue: steps stay on their grid and within their bounds, and each value reads as the row shows it.
#include "game/frontend/setting_catalogue.h"

#include <gtest/gtest.h>

namespace tusk {
namespace {

TEST(SettingCatalogue, Steps_StayOnTheGridAndWithinTheBounds) {
    const struct {
        const char* setting;
        float from;
        int steps;
        float to;
        const char* shown;
    } cases[] = {
        {"masterVolume", 1.0f, +1, 1.0f, "100%"},    {"masterVolume", 0.3f, -3, 0.0f, "0%"},
        {"scopeSensitivity", 0.35f, -20, 0.1f, "10%"}, {"fieldOfView", 62, +1, 64, "64\u00b0"},
        {"fieldOfView", 100, -1, 90, "90\u00b0"},     {"lookSensitivity", 1.0f, +5, 1.5f, "1.5\u00d7"},
        {"graphicsQuality", 0, -1, 0, "Low"},         {"graphicsQuality", 1, +1, 2, "High"},
    };
    for (const auto& c : cases) {
        const SettingDef* def = FindSetting(c.setting);
        ASSERT_NE(def, nullptr) << c.setting;
        const float stepped = StepSetting(*def, c.from, c.steps);
        EXPECT_NEAR(stepped, c.to, 1e-5f) << c.setting << " from " << c.from;
        EXPECT_EQ(def->describe(stepped), c.shown) << c.setting;
    }
    EXPECT_EQ(FindSetting("mouseSpeed"), nullptr);
}

// Every row writes what it reads back: no setting of the panel is lost between the two.
TEST(SettingCatalogue, EachSetting_ReadsBackWhatItWrites) {
    for (const char* name : {"lookSensitivity", "scopeSensitivity", "invertLook", "fieldOfView", "masterVolume",
                             "fullscreen", "graphicsQuality", "colourBlindMarkers", "analytics", "offlineOk"}) {
        const SettingDef& def = *FindSetting(name);
        PlayerChoices choices;
        const float other = StepSetting(def, def.read(choices), def.read(choices) > def.lowest ? -1 : +1);
        def.write(choices, other);
        EXPECT_NEAR(def.read(choices), other, 1e-5f) << name;
        EXPECT_NE(choices, PlayerChoices{}) << name;
    }
}

}  // namespace
}  // namespace tusk
