// SettingsEffects: the player's sound level and analytics switch reach their systems, at start and on change.
#include "app/settings_effects.h"

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/analytics/local_analytics_service.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

// Builds a real audio system and a local analytics service beside a settings file on disk, and
// checks that FollowPlayerSettings carries the file's values into them and goes on doing so. The
// file is written before PlayerSettings opens it, as the first expectation reads the 0.5 stored
// there. Later changes go through the settings object, and their outcome is read off the systems.
// The render quality levels are compared without the fixture.
class SettingsEffectsTest : public ::testing::Test {
protected:
    SettingsEffectsTest() {
        log::SetEchoToStderr(false);
        // An ofstream makes no missing folders, so without this line the settings would not be
        // written and the volume would not start at 0.5.
        std::filesystem::create_directories(folder.Path());
        std::ofstream(settingsFile) << R"({"audio": {"masterVolume": 0.5}, "analytics": {"enabled": true}})";
        Result<std::unique_ptr<AudioSystem>> created = AudioSystem::Create(TUSK_SOURCE_DIR "/content/sounds", true);
        EXPECT_TRUE(created) << created.ErrorMessage();
        audio = std::move(created.Value());
        LocalAnalyticsDef def;
        def.file = folder.Path() / "analytics.jsonl";
        analytics = std::make_unique<LocalAnalyticsService>(std::move(def), engine);
    }

    test::TempDir folder{"tusk-settings-effects"};
    const std::filesystem::path settingsFile = folder.Path() / "settings.json";
    ManualClock clock;
    // Members are destroyed in reverse order, so the analytics service goes before the engine it
    // was given.
    Engine engine{clock};
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<LocalAnalyticsService> analytics;
};

TEST_F(SettingsEffectsTest, VolumeAndAnalytics_FollowTheSettings_FromTheStartAndOnEveryChange) {
    PlayerSettings settings(settingsFile);
    FollowPlayerSettings(settings, {audio.get(), nullptr, nullptr, analytics.get()});
    EXPECT_FLOAT_EQ(audio->OutputVolume(), 0.5f);
    audio->SetMasterVolume(0);  // the menu's sound switch goes off: the player's level is kept apart

    PlayerChoices chosen = settings.Choices();
    chosen.sound.masterVolume = 0.2f;
    chosen.analytics = false;
    settings.Set(chosen);
    EXPECT_FLOAT_EQ(audio->OutputVolume(), 0.2f);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 0);
    EXPECT_FALSE(analytics->Enabled());
    settings.ResetToDefaults();
    // Back to the default level of 1, not to the 0.5 the file began with.
    EXPECT_FLOAT_EQ(audio->OutputVolume(), 1);
    EXPECT_FALSE(analytics->Enabled()) << "the reset keeps the player's analytics choice";
}

TEST(RenderQualityFor, EachQuality_LeavesOutMoreThanTheOneAbove) {
    const RenderQuality low = RenderQualityFor(GraphicsQuality::Low);
    const RenderQuality medium = RenderQualityFor(GraphicsQuality::Medium);
    EXPECT_EQ(RenderQualityFor(GraphicsQuality::High), RenderQuality{});
    EXPECT_LT(medium.drawDistance, 1);
    EXPECT_LT(low.drawDistance, medium.drawDistance);
    EXPECT_FALSE(low.snow || low.shadows);
}

}  // namespace
}  // namespace tusk
