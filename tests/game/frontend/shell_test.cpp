// The splash bar into the main menu, and the menu shell: start-up keys, the sound setting and its toggle, quit.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/frontend/splash_scrcipt.h"
#include "game/frontend/ui_manager.h"
#include "tests/game/frontend/menu_world.h"

namespace tusk::test {
namespace {

TEST_F(MenuWorld, Splash_FillsItsBarOverItsIntervalThenOpensTheMenu) {
    Slider* bar = nullptr;
    Open("Splash", 0, [&](Scene& scene) {
        bar = Make(scene, "Bar").AddComponent<Slider>();
        auto& splash = *Make(scene, "Splash").AddComponent<SplashScrcipt>();
        splash.loadingBar = bar;
        splash.timeInterval = 2;
    });
    Frames(60);
    EXPECT_NEAR(bar->value, 0.5f, 0.02f);
    int frames = 60;
    while (SceneName() == "Splash" && frames < 300) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_NEAR(frames, 121, 2);
}

class ShellTest : public MenuWorld {
protected:
    void OpenMenu() {
        UseAudio();
        Open("MainMenu", 1, [this](Scene& scene) {
            title = &Make(scene, "Title", nullptr, false);
            toggle = Make(scene, "Sound").AddComponent<Toggle>();
            source = Make(scene, "Music").AddComponent<AudioSource>();
            source->mute = true;
            auto& shell = *Make(scene, "Shell").AddComponent<UIManager>();
            shell.MainMenu = title;
            shell.AudioToggle = toggle;
            toggle->onValueChanged.AddListener([&shell](bool) { shell.MuteEverything(); });
        });
        Frames(1);
    }
    float Volume() { return engine.GetSystem<AudioSystem>()->MasterVolume(); }

    GameObject* title = nullptr;
    Toggle* toggle = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(ShellTest, FirstRun_StoresSoundOnAndALevelSelectionAndShowsTheTitle) {
    engine.time.timeScale = 0;
    OpenMenu();
    EXPECT_EQ(store.GetInt("AudioIs?"), 1);
    EXPECT_TRUE(store.HasKey("LevelSelected"));
    EXPECT_EQ(store.GetInt("LevelSelected"), 0);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_FALSE(source->mute);
    EXPECT_TRUE(title->ActiveSelf());
    EXPECT_EQ(engine.time.timeScale, 1);
}

TEST_F(ShellTest, StoredSoundOff_StartsSilentWithTheToggleOff) {
    store.SetInt("AudioIs?", 0);
    store.SetInt("LevelSelected", 4);
    OpenMenu();
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(Volume(), 0);
    EXPECT_TRUE(source->mute);  // sound off is the global volume, never the sources
    EXPECT_EQ(store.GetInt("LevelSelected"), 4);
}

TEST_F(ShellTest, Toggle_SwitchesTheGlobalVolumeAndStoresIt) {
    OpenMenu();
    toggle->Click();
    EXPECT_EQ(Volume(), 0);
    EXPECT_EQ(store.GetInt("AudioIs?"), 0);
    source->mute = true;
    toggle->Click();
    EXPECT_EQ(Volume(), 1);
    EXPECT_EQ(store.GetInt("AudioIs?"), 1);
    EXPECT_FALSE(source->mute);
}

TEST_F(ShellTest, UnknownSoundValue_LeavesSoundAndToggleAsTheyWere) {
    store.SetInt("AudioIs?", 7);
    OpenMenu();
    EXPECT_EQ(store.GetInt("AudioIs?"), 7);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(source->mute);
    EXPECT_EQ(Volume(), 1);
}

TEST_F(ShellTest, Quit_AsksTheEngineToStop) {
    OpenMenu();
    EXPECT_FALSE(engine.QuitRequested());
    engine.ActiveScene().Roots().back()->GetComponent<UIManager>()->ApplicationQuit();
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace tusk::test
