// The main menu: coin text, level grids and their unlock-all offers, mode panels, level selection and the loading bar.
#include <array>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/frontend/main_menu_script.h"
#include "tests/game/frontend/menu_world.h"

namespace tusk::test {
namespace {

using ::testing::HasSubstr;

// Drives the main menu script in a scene built in code, then reads back its widgets and the
// progress store. A test writes the stored keys it needs, calls OpenMenu so that the menu takes
// them up, and then calls the script's methods directly. OpenLevels, OfferShown and the grids
// count modes from 1 to 3, while modePanel and SelectMode count them from 0. These are the level
// counts of the three modes, in that order.
constexpr std::array<int, 3> kLevelCounts = {25, 10, 12};

class MainMenuTest : public MenuWorld {
protected:
    // Stored keys have to be set before this call. The frame after opening gives the components
    // their first update before a test looks at them.
    void OpenMenu() {
        Open("MainMenu", 1, [this](Scene& scene) { Build(scene); });
        Frames(1);
    }

    MainMenuScript& Menu() { return *MainMenuScript::instance.Get(); }
    // Any mode other than 1 or 2 falls through to the third mode's list, so a 0 passed by mistake
    // reads mode 3 without an error.
    const std::vector<Ref<Button>>& Levels(int mode) {
        return mode == 1 ? Menu().mode1Levels : mode == 2 ? Menu().mode2Levels : Menu().mode3Levels;
    }
    const std::vector<Ref<GameObject>>& Locks(int mode) {
        return mode == 1 ? Menu().mode1LevelsLocked : mode == 2 ? Menu().mode2LevelsLocked : Menu().mode3LevelsLocked;
    }
    bool OfferShown(int mode) {
        const Ref<GameObject>& offer =
            mode == 1 ? Menu().unlockButton1 : mode == 2 ? Menu().unlockButton2 : Menu().unlockButton3;
        return offer.Get()->ActiveSelf();
    }
    // How many levels of the mode are open, after checking that exactly those carry no lock.
    int OpenLevels(int mode) {
        int open = 0;
        // Button j and lock j belong together because Build adds one of each per level. A grid
        // with fewer locks than buttons would be read past its end here.
        for (size_t j = 0; j < Levels(mode).size(); ++j) {
            const bool enabled = Levels(mode)[j].Get()->interactable;
            // An expectation, not an assertion, so one wrong lock is reported and the count still
            // completes.
            EXPECT_EQ(Locks(mode)[j].Get()->ActiveSelf(), !enabled) << "mode " << mode << " level " << j;
            open += enabled ? 1 : 0;
        }
        return open;
    }
    std::string CoinText() { return Menu().coinsText.Get()->text; }

    // Set by Build and owned by the scene, so they may be read only while the menu scene is still
    // loaded.
    GameObject* loadingPanel = nullptr;
    Slider* loadingBar = nullptr;
    GameObject* unlockPanel = nullptr;

private:
    void Build(Scene& scene) {
        auto& menu = *Make(scene, "Menu").AddComponent<MainMenuScript>();
        // The script keeps a separately named list per mode. Pointers to those members let one
        // loop fill them by index, without copying them.
        std::array<std::vector<Ref<Button>>*, 3> buttons = {&menu.mode1Levels, &menu.mode2Levels, &menu.mode3Levels};
        std::array<std::vector<Ref<GameObject>>*, 3> locks = {&menu.mode1LevelsLocked, &menu.mode2LevelsLocked,
                                                              &menu.mode3LevelsLocked};
        std::array<Ref<GameObject>*, 3> offers = {&menu.unlockButton1, &menu.unlockButton2, &menu.unlockButton3};
        for (size_t mode = 0; mode < 3; ++mode) {
            // The panels start hidden, which is why the helpers ask for ActiveSelf: an object's
            // own flag still tells whether the menu switched a lock or an offer off under a hidden
            // parent.
            GameObject& panel = Make(scene, "Mode Panel " + std::to_string(mode), nullptr, false);
            menu.modePanel.emplace_back(&panel);
            for (int j = 0; j < kLevelCounts[mode]; ++j) {
                Button& level = MakeButton(scene, "Level " + std::to_string(j + 1), &panel);
                buttons[mode]->emplace_back(&level);
                locks[mode]->emplace_back(&Make(scene, "Lock", &level.GetGameObject()));
            }
            *offers[mode] = &Make(scene, "Unlock All", &panel);
        }
        menu.coinsText = &MakeText(scene, "Coins");
        loadingPanel = &Make(scene, "Loading Panel", nullptr, false);
        loadingBar = Make(scene, "Loading Bar", loadingPanel).AddComponent<Slider>();
        menu.loadingPanel = loadingPanel;
        menu.loadingSlider = loadingBar;
        unlockPanel = &Make(scene, "Unlock Panel", nullptr, false);
        menu.unlockPanel = unlockPanel;
    }
};

TEST_F(MainMenuTest, FreshInstall_ShowsNoCoinsAndOnlyTheFirstLevelOfEachModeOpen) {
    OpenMenu();
    EXPECT_EQ(CoinText(), "0");
    for (int mode = 1; mode <= 3; ++mode) {
        EXPECT_EQ(OpenLevels(mode), 1) << "mode " << mode;
        EXPECT_TRUE(Levels(mode)[0].Get()->interactable);
        EXPECT_TRUE(OfferShown(mode));
    }
    // Build makes this panel hidden, so finding it active shows that the menu opened it.
    EXPECT_TRUE(unlockPanel->ActiveSelf());
}

struct GridCase {
    int unlocked;     // stored "Mode2LevelUnlocked"
    int openLevels;   // of the jeep mode's 10
    bool offerShown;
};

class MainMenuGridTest : public MainMenuTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(MainMenuGridTest, JeepCounter_OpensLevelsUpToItAndHidesTheOfferOnlyWhenAllAreOpen) {
    // The counter is the highest open index counted from 0, so a stored 3 opens indices 0 to 3,
    // which is four levels.
    store.SetInt("Mode2LevelUnlocked", GetParam().unlocked);
    OpenMenu();
    EXPECT_EQ(OpenLevels(2), GetParam().openLevels);
    EXPECT_EQ(OfferShown(2), GetParam().offerShown);
    EXPECT_EQ(OpenLevels(1), 1);
    EXPECT_EQ(OpenLevels(3), 1);
}

// The cases sit around the edge of ten levels: 9 already opens all ten but keeps the offer, 10
// removes it, and 40 is capped at the ten buttons there are.
INSTANTIATE_TEST_SUITE_P(Counters, MainMenuGridTest,
                         ::testing::Values(GridCase{3, 4, true}, GridCase{9, 10, true}, GridCase{10, 10, false},
                                           GridCase{40, 10, false}));

TEST_F(MainMenuTest, UnlockAllReward_OpensEveryLevelOfItsModeOnly) {
    OpenMenu();
    // Empties the log, so the next read holds just what the reward itself wrote.
    log::TakeRecent();
    Menu().AfterUnlockAllLevelsMode3();
    EXPECT_THAT(log::TakeRecent(), HasSubstr("Analytics event: RewardedHelicopterAllLevelsUnlocked"));
    // 12 is the number of levels, one past the last index 11. As in the jeep grid, it takes the
    // count itself, not the last index, to make the offer go.
    EXPECT_EQ(store.GetInt("Mode3LevelUnlocked"), 12);
    EXPECT_EQ(OpenLevels(3), 12);
    EXPECT_FALSE(OfferShown(3));
    EXPECT_EQ(OpenLevels(1), 1);
    EXPECT_EQ(OpenLevels(2), 1);
    EXPECT_TRUE(OfferShown(1));
    EXPECT_TRUE(OfferShown(2));
}

TEST_F(MainMenuTest, CoinReward_AddsFiveHundredEachTimeAndRefreshesTheText) {
    // A negative balance is shown as it is and paid off by the reward: -20 + 500 = 480, then 980.
    store.SetInt("TotalCoins", -20);
    OpenMenu();
    EXPECT_EQ(CoinText(), "-20");
    Menu().AfterGetCoins();
    EXPECT_EQ(CoinText(), "480");
    Menu().AfterGetCoins();
    EXPECT_EQ(store.GetInt("TotalCoins"), 980);
    EXPECT_EQ(CoinText(), "980");
}

TEST_F(MainMenuTest, OffersWithoutABroker_ChangeNothing) {
    OpenMenu();
    Menu().GetCoins();
    Menu().UnlockAllLevelsMode1();
    // Gives a reward that would come a frame late the chance to arrive before the store is
    // checked.
    Frames(2);
    EXPECT_EQ(store.GetInt("TotalCoins"), 0);
    EXPECT_EQ(OpenLevels(1), 1);
}

TEST_F(MainMenuTest, SelectMode_StoresTheModeAndShowsItsPanel_LeavingTheOthersAsTheyAre) {
    OpenMenu();
    Menu().SelectMode(0);
    Menu().SelectMode(1);
    EXPECT_EQ(store.GetInt("SelectedMode"), 1);
    EXPECT_TRUE(Menu().modePanel[1].Get()->ActiveSelf());
    // Panel 0 stays up from the first call: selecting a mode shows its own panel and hides no
    // other.
    EXPECT_TRUE(Menu().modePanel[0].Get()->ActiveSelf());
    EXPECT_FALSE(Menu().modePanel[2].Get()->ActiveSelf());
}

TEST_F(MainMenuTest, SelectLevel_FillsTheBarOverFiveGameSecondsEvenWhenPausedThenLoadsTheHunt) {
    OpenMenu();
    Menu().SelectMode(0);
    // SelectLevel has to set the scale back to 1 itself. The bar runs in game time and would
    // otherwise stand still.
    engine.time.timeScale = 0;
    Menu().SelectLevel(6);
    EXPECT_EQ(store.GetInt("LevelSelected"), 6);
    EXPECT_TRUE(loadingPanel->ActiveSelf());
    EXPECT_EQ(engine.time.timeScale, 1);

    int frames = 0;
    // The frame limit ends the loop if the load never comes.
    while (SceneName() == "MainMenu" && frames < 400) {
        Frames(1);
        ++frames;
        // 150 frames are 2.5 of the 5 seconds. The check sits inside the loop because the bar goes
        // away with the menu scene.
        if (frames == 150) {
            EXPECT_NEAR(loadingBar->value, 0.5f, 0.01f);
        }
    }
    EXPECT_EQ(SceneName(), "GamePlay Main");
    // Five seconds of 1/60 s frames fill the bar; the load follows on the next frame.
    EXPECT_NEAR(frames, 300, 2);
}

TEST_F(MainMenuTest, LevelSelection_LoadsEachModesScene) {
    OpenMenu();
    Menu().SelectMode(1);
    Menu().SelectLevelJeep(4);
    EXPECT_EQ(store.GetInt("JeepLevelSelected"), 4);
    // Ten frames more than the 300 that fill the bar, to leave room for the load that follows.
    Frames(310);
    EXPECT_EQ(SceneName(), "GamePlay Running");
}

TEST_F(MainMenuTest, HelicopterLevel_LoadsAtOnceWithoutTheLoadingBar) {
    OpenMenu();
    Menu().SelectMode(2);
    Menu().SelectLevelHelicopter(11);
    EXPECT_EQ(store.GetInt("HeliLevelSelected"), 11);
    // The load waits for the next frame, so the menu's panel still exists at this point.
    EXPECT_FALSE(loadingPanel->ActiveSelf());
    Frames(1);
    EXPECT_EQ(SceneName(), "GamePlay Heli");
}

}  // namespace
}  // namespace tusk::test
