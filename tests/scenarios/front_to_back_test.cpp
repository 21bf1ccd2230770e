// A first run of the game, headless, on the real content: the splash, the menu, hunting level 1 won by the
// bot, back to the menu with level 2 open and the coins shown, a gun bought and carried into level 2.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/progress_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frontend/main_menu_script.h"
#include "game/mission/game_manager_runner.h"
#include "game/mission/level_jeep.h"
#include "game/progress/progress_keys.h"
#include "kit/weapons/weapon_manager.h"
#include "tests/scenarios/hunt_world.h"

namespace tusk::test {
namespace {

class FrontToBack : public ::testing::Test {
protected:
    void Click(const std::string& name) {
        std::string whyNot;
        ASSERT_TRUE(world.ClickNamed(name, &whyNot)) << name << ": " << whyNot;
        world.Step(0.1);
    }
    // The scene opened and its first frames run, so every Start has been called.
    bool ReachScene(const std::string& name, double maxSeconds) {
        if (!world.StepUntil([&] { return world.SceneName() == name; }, maxSeconds)) return false;
        world.Step(0.5);
        return true;
    }
    std::string CoinsText() { return world.Named("Coins Text").GetComponent<Text>()->text; }
    bool Interactable(const std::string& name) { return world.Named(name).GetComponent<Button>()->interactable; }
    int Stored(const std::string& key) { return world.Store().GetInt(key); }

    // Hunting level 1 from the opened mission to the win panel's count-up, as the bot plays it.
    void WinOpenedMission() {
        std::string whyNot;
        ASSERT_TRUE(world.StartClock(&whyNot)) << whyNot;
        ASSERT_TRUE(world.WinWithTheBot(&whyNot)) << whyNot;
    }

    HuntWorld world{HuntWorld::FirstRun{"Splash"}};
};

TEST_F(FrontToBack, SplashMenuWinAndBack_LevelTwoOpenAndBoughtGunCarried) {
    ASSERT_TRUE(ReachScene("MainMenu", 10));
    EXPECT_GE(world.RealSeconds(), 5.9) << "the splash bar fills for six seconds";
    EXPECT_EQ(Stored(progress_key::kAudioIs), 1) << "a first run starts with the sound on";
    EXPECT_EQ(CoinsText(), "0");
    EXPECT_FALSE(Interactable("Hunting Level 2"));

    Click("Hunting Mode Button");
    Click("Hunting Level 1");
    ASSERT_TRUE(ReachScene("GamePlay Main", 15));
    EXPECT_EQ(Stored(progress_key::kLevelSelected), 0);
    ASSERT_NO_FATAL_FAILURE(WinOpenedMission());
    const int won = Stored(progress_key::kTotalCoins);
    EXPECT_GT(won, 0);
    EXPECT_EQ(Stored(ModeLevelUnlockedKey(game_mode::kHunting)), 1);

    Click("Win Home Button");
    ASSERT_TRUE(ReachScene("MainMenu", 15));
    EXPECT_EQ(CoinsText(), std::to_string(won));
    EXPECT_TRUE(Interactable("Hunting Level 2"));
    EXPECT_FALSE(Interactable("Hunting Level 3"));

    // The 500-coin offer's reward, as the ad broker grants it, then gun 2 bought in the carousel.
    MainMenuScript::instance->AfterGetCoins();
    EXPECT_EQ(CoinsText(), std::to_string(won + 500));
    Click("Guns Button");
    Click("Carousel Right");
    EXPECT_EQ(Stored(progress_key::kSelectedWeapon), 2);
    Click("Buy Gun Button");
    EXPECT_EQ(Stored(GunUnlockedKey(2)), 1);
    EXPECT_EQ(Stored(progress_key::kTotalCoins), won);
    EXPECT_EQ(CoinsText(), std::to_string(won));
    Click("Select Gun Button");  // and the carousel closes
    EXPECT_FALSE(world.Named("Gun Carousel").ActiveInHierarchy());

    Click("Hunting Mode Button");
    Click("Hunting Level 2");
    ASSERT_TRUE(ReachScene("GamePlay Main", 15));
    EXPECT_EQ(Stored(progress_key::kLevelSelected), 1);
    GameObject* gunHolder = world.GetEngine().FindWithTag("gun");
    ASSERT_NE(gunHolder, nullptr);
    EXPECT_EQ(gunHolder->GetComponent<WeaponManager>()->CurrentWeaponIndex(), 2);
}

// The jeep card's level grid opens "GamePlay Running" behind the menu's loading bar, on the level chosen.
TEST_F(FrontToBack, JeepLevelOne_OpensTheRideBehindTheLoadingBar) {
    ASSERT_TRUE(ReachScene("MainMenu", 10));
    Click("Jeep Mode Button");
    const double clicked = world.RealSeconds();
    Click("Jeep Level 1");
    ASSERT_TRUE(ReachScene("GamePlay Running", 15));
    EXPECT_NEAR(world.RealSeconds() - 0.5 - clicked, 5, 0.3) << "the five-second loading bar";
    EXPECT_EQ(Stored(progress_key::kSelectedMode), game_mode::kJeep);
    EXPECT_EQ(Stored(progress_key::kJeepLevelSelected), 0);
    ASSERT_NE(LevelJeep::Instance.Get(), nullptr);
    EXPECT_EQ(&LevelJeep::Instance->GetGameObject(), world.Runner().levels.front().Get());
    EXPECT_TRUE(HuntWorld::Shown(world.Runner().ObjectivePanel));
}

}  // namespace
}  // namespace tusk::test
