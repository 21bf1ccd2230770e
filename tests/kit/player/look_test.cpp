// Tests for the look controller: limits, free turning, sensitivities, invert and the scope.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kit/player/look_angles.h"
#include "kit/player/player_look.h"
#include "tests/kit/kit_world.h"

namespace tusk::test {
namespace {

// Checks how pointer movement becomes yaw and pitch, first in the bare angles and then through the
// player's look component. Yaw falls when turning right and pitch rises when looking up. In the
// fixture the player object takes the yaw and its camera child the pitch. Sensitivities, invert
// and the scope factor come from a settings system that a test registers before it looks around;
// movement takes effect within the call, so no frames are run.
TEST(LookAngles, HorizontalLimits_ClampOrWrap) {
    struct Case {
        float minimumX, maximumX;
        float startYaw, turnRight;
        float yaw;
    };
    // Turning right is subtracted: 0 - (-100) = 100 is held at 60. Limits of -360 to 360 do not
    // clamp but wrap: 170 + 30 = 200 becomes -160, and -725 becomes -5 after two full turns.
    const Case cases[] = {
        {-60, 60, 0, -100, 60},     // turning left stops at the maximum
        {-60, 60, 0, 100, -60},     // turning right stops at the minimum
        {-60, 60, 10, 20, -10},     // within limits: as turned
        {-360, 360, 170, -30, -160},  // free: wraps past 180
        {-360, 360, 0, 725, -5},    // free: any number of turns
    };
    for (const Case& c : cases) {
        LookAngles angles(c.startYaw, 0);
        angles.Turn({c.turnRight, 0}, {c.minimumX, c.maximumX, -80, 80});
        EXPECT_NEAR(angles.Yaw(), c.yaw, 1e-3) << "limits " << c.minimumX << ".." << c.maximumX << ", from "
                                               << c.startYaw << " turning right " << c.turnRight;
    }
}

TEST(LookAngles, Pitch_StaysWithinTheVerticalLimits) {
    LookAngles angles;
    const LookLimits limits{-360, 360, -70, 85};
    angles.Turn({0, 200}, limits);
    EXPECT_FLOAT_EQ(angles.Pitch(), 85);
    angles.Turn({0, -400}, limits);
    EXPECT_FLOAT_EQ(angles.Pitch(), -70);
}

class Look : public KitWorld {
protected:
    Look() {
        GameObject& player = Spawn("Player", {0, 0, 0});
        camera = &Spawn("Camera", {0, 1.6f, 0}, &player);
        look = player.AddComponent<PlayerLook>();
        look->pitchPivot = camera;
    }

    void UseSettings(const LookSettings& settings) {
        // The file is named after the running test, so tests do not share saved settings.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        auto system = std::make_unique<PlayerSettings>(std::filesystem::path(TUSK_BINARY_DIR) / "kit-look-settings" /
                                                       (name + ".json"));
        system->SetLook(settings);
        engine.AddSystem(std::move(system));
    }

    GameObject* camera;
    PlayerLook* look;
};

TEST_F(Look, PointerMovement_TurnsBodyAndTiltsPivot_WithDeviceSensitivity) {
    // In order: mouse sensitivity, touch sensitivity, invert, and the factor while scoped.
    UseSettings({0.1f, 0.5f, false, 0.25f});
    look->Look({100, -50}, LookDevice::Mouse);  // right and up
    EXPECT_NEAR(look->Angles().Yaw(), -10, 1e-4);
    EXPECT_NEAR(look->Angles().Pitch(), 5, 1e-4);
    EXPECT_NEAR(look->GetTransform().LocalEulerAngles().y, -10, 1e-3);
    EXPECT_NEAR(camera->GetTransform().LocalEulerAngles().x, 5, 1e-3);
    EXPECT_NEAR(camera->GetTransform().LocalEulerAngles().y, 0, 1e-3) << "the pivot only tilts";

    // Touch uses its own 0.5: 20 to the left adds 10 degrees and cancels the mouse's -10.
    look->Look({-20, 0}, LookDevice::Touch);
    EXPECT_NEAR(look->Angles().Yaw(), 0, 1e-4);
}

TEST_F(Look, InvertAndScope_ChangeTheTurn) {
    UseSettings({0.1f, 0.5f, true, 0.25f});
    look->Look({0, -50}, LookDevice::Mouse);
    EXPECT_NEAR(look->Angles().Pitch(), -5, 1e-4) << "inverted: moving up looks down";
    look->SetScoped(true);
    look->Look({40, 0}, LookDevice::Mouse);
    // 40 * 0.1 * 0.25 = 1 degree to the right.
    EXPECT_NEAR(look->Angles().Yaw(), -1, 1e-4) << "scoped: a quarter of the turn";
}

TEST_F(Look, LimitsChangedAfterStart_TakeEffect_AndFreeTurningGoesRound) {
    UseSettings({1, 1, false, 1});
    look->minimumX = -45;
    look->maximumX = 45;
    look->Look({-90, 0}, LookDevice::Mouse);
    EXPECT_FLOAT_EQ(look->Angles().Yaw(), 45);
    look->minimumX = -360;
    look->maximumX = 360;
    // The turn starts from the clamped 45, not from the 90 asked for: 45 + 180 = 225, which wraps
    // to -135.
    look->Look({-180, 0}, LookDevice::Mouse);
    EXPECT_NEAR(look->Angles().Yaw(), -135, 1e-3);
}

TEST_F(Look, WithoutSettingsFile_UsesTheDefaults) {
    look->Look({10, 0}, LookDevice::Mouse);
    // No settings system is registered here. The expected value is taken from a default
    // LookSettings, so the test still holds if the default changes.
    EXPECT_NEAR(look->Angles().Yaw(), -10 * LookSettings{}.mouseSensitivity, 1e-5);
}

}  // namespace
}  // namespace tusk::test
