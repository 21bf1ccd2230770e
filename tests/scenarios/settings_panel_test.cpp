// The settings panel on the real content: opened from the menu and from a paused hunt, each change
// saved and felt at once, the reset, and the panel put away when the hunt resumes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/frontend/setting_row.h"
#include "game/mission/game_manager.h"
#include "game/progress/progress_keys.h"
#include "kit/markers/target_markers.h"
#include "kit/player/player_look.h"
#include "kit/settings/player_settings.h"
#include "kit/weapons/weapon_manager.h"
#include "tests/scenarios/hunt_world.h"

namespace tusk::test {
namespace {

// Each test opens a different scene, so it builds its own world and then works the panel as a
// player does, clicking controls and reading the text the rows show. The helpers dereference
// `world`, so a test must create it before calling any of them.
class SettingsPanelScenario : public ::testing::Test {
protected:
    SettingRow& Row(const std::string& name) { return *world->Named(name).GetComponent<SettingRow>(); }
    std::string Shown(const std::string& rowName) { return Row(rowName).valueText->text; }
    // A failed ASSERT here leaves only this helper, so the test itself carries on after a refused
    // click. The same holds for Open.
    void Press(GameObject& control) {
        std::string whyNot;
        ASSERT_TRUE(world->Click(control, &whyNot)) << whyNot;
    }
    void Open(const std::string& button) {
        std::string whyNot;
        ASSERT_TRUE(world->ClickNamed(button, &whyNot)) << whyNot;
        world->Step(0.1);
        ASSERT_TRUE(world->Named("Settings Panel").ActiveInHierarchy());
    }

    // Empty until the test body fills it, which lets one fixture serve the menu, the hunt and the
    // parameterised openings.
    std::unique_ptr<HuntWorld> world;
};

TEST_F(SettingsPanelScenario, FromTheMenu_ShowsTheDefaults_AndClosingWritesNothing) {
    world = std::make_unique<HuntWorld>(HuntWorld::FirstRun{"MainMenu"});
    world->Step(0.5);
    Open("Settings Button");
    // The escapes are the multiplication and degree signs, so these rows read 1.0× and 62°.
    EXPECT_EQ(Shown("Look sensitivity Row"), "1.0\u00d7");
    EXPECT_EQ(Shown("Field of view Row"), "62\u00b0");
    EXPECT_EQ(Shown("Graphics quality Row"), "High");
    EXPECT_EQ(Shown("Share play statistics Row"), "On");
    Press(world->Named("Done Button"));
    world->Step(0.1);
    EXPECT_FALSE(world->Named("Settings Panel").ActiveInHierarchy());
    EXPECT_FALSE(std::filesystem::exists(world->Settings().File())) << "only a change writes the file";
}

TEST_F(SettingsPanelScenario, FromThePausedHunt_EachChangeIsSavedAndFeltAtOnce_AndResetUndoesThem) {
    world = std::make_unique<HuntWorld>(0);
    std::string whyNot;
    ASSERT_TRUE(world->StartClock(&whyNot)) << whyNot;
    GameManager& mission = world->Mission();
    mission.PauseGame();
    world->Step(0.1);
    Open("Pause Settings Button");

    GameObject& holder = *world->GetEngine().FindWithTag("gun");
    PlayerLook& look = *holder.GetComponentInParent<PlayerLook>();
    const Camera& camera = *holder.GetComponent<WeaponManager>()->aimCamera.Get();
    TargetMarkers& markers = *mission.targetMarkers.Get();
    // Feeds the same 100-unit mouse movement each time and returns how far the yaw fell. Each call
    // really turns the player, so only the differences can be compared, not the angles.
    const auto turn = [&look] {
        const float yaw = look.Angles().Yaw();
        look.Look({100, 0}, LookDevice::Mouse);
        return yaw - look.Angles().Yaw();
    };
    // Measured before the press, as the yardstick for the next turn: one press takes the
    // sensitivity from 1.0 to 1.1, so a turn of 10 would become 11. No frame is stepped in
    // between, so the click alone must carry the change to the look.
    const float usualTurn = turn();
    Press(Row("Look sensitivity Row").moreButton->GetGameObject());
    EXPECT_NEAR(turn(), usualTurn * 1.1f, 1e-3f) << "the next movement already turns faster";
    EXPECT_EQ(Shown("Look sensitivity Row"), "1.1\u00d7");

    // One press moves the field of view by 2 degrees, from the default 62 to the 64 expected
    // below.
    Press(Row("Field of view Row").moreButton->GetGameObject());
    Press(Row("Colour-blind-safe markers Row").toggle->GetGameObject());
    world->Step(0.05);  // one frame, with the game at a standstill
    EXPECT_FLOAT_EQ(camera.fieldOfView, 64);
    EXPECT_TRUE(markers.IsColourBlindSafe());
    // Reads the file afresh and compares the whole set of choices, which covers all three changes
    // at once.
    EXPECT_EQ(PlayerSettings::Read(world->Settings().File()).choices, world->Settings().Choices())
        << "every change is in the file";

    Press(world->Named("Reset Button"));
    world->Step(0.05);
    // The stored choices, the row texts, the camera and the markers are checked separately,
    // because a reset could restore one and leave another stale.
    EXPECT_EQ(world->Settings().Choices(), PlayerChoices{});
    EXPECT_EQ(Shown("Look sensitivity Row"), "1.0\u00d7");
    EXPECT_EQ(Shown("Colour-blind-safe markers Row"), "Off");
    EXPECT_FLOAT_EQ(camera.fieldOfView, 62);
    EXPECT_FALSE(markers.IsColourBlindSafe());

    // The settings are still open here, with Done never pressed, so resuming alone has to close
    // them.
    mission.ResumeGame();
    world->Step(0.1);
    EXPECT_FALSE(world->Named("Settings Panel").ActiveInHierarchy()) << "resuming puts the settings away";
}

// Every mode's pause panel reaches the settings, and Done goes back to the pause.
class PauseSettings : public SettingsPanelScenario, public ::testing::WithParamInterface<HuntWorld::Opening> {};

// Pauses through the on-screen button instead of calling PauseGame, so one body serves modes run
// by different managers.
TEST_P(PauseSettings, OpensFromThePausePanel_AndDoneReturnsToIt) {
    world = std::make_unique<HuntWorld>(GetParam());
    std::string whyNot;
    ASSERT_TRUE(world->StartClock(&whyNot)) << whyNot;
    ASSERT_TRUE(world->ClickNamed("Pause Button", &whyNot)) << whyNot;
    world->Step(0.1);
    Open("Pause Settings Button");
    Press(world->Named("Done Button"));
    world->Step(0.1);
    EXPECT_FALSE(world->Named("Settings Panel").ActiveInHierarchy());
    EXPECT_TRUE(world->Named("Pause Panel").ActiveInHierarchy());
}

// The suffixes go by position in the list: 0 is Hunt, 1 is Jeep and anything later is Heli.
// Reordering the values mislabels the tests, and a fourth would repeat the name Heli, which gtest
// rejects.
INSTANTIATE_TEST_SUITE_P(
    Modes, PauseSettings,
    ::testing::Values(HuntWorld::Opening{"GamePlay Main", {{progress_key::kLevelSelected, 0}}}, HuntWorld::Jeep(0),
                      HuntWorld::Opening{"GamePlay Heli",
                                         {{progress_key::kSelectedMode, game_mode::kHelicopter},
                                          {progress_key::kHeliLevelSelected, 0}}}),
    [](const auto& info) { return std::string(info.index == 0 ? "Hunt" : info.index == 1 ? "Jeep" : "Heli"); });

}  // namespace
}  // namespace tusk::test
