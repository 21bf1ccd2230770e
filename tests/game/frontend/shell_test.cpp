// The splash bar into the main menu, and the menu shell: start-up keys, the sound setting and its toggle,
// the timed overlays, the second selection path, quit.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/frontend/splash_scrcipt.h"
#include "game/frontend/ui_manager.h"
#include "tests/game/frontend/menu_world.h"

namespace tusk::test {
namespace {

// Runs the splash scene and the menu shell on the hand-moved clock and checks the scenes, stored
// keys, volume and panels that result. ShellTest builds the sound side, with a silent audio
// system, a toggle and a source, while ShellOverlayTest builds the panels, bar and percent texts
// without sound. Stored keys must be in place before OpenMenu, because the shell acts on them as
// it starts. After that the tests call the shell's methods or click the toggle, and step frames to
// let timed work and scene loads happen.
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
    // The loop gives up at 300 frames. The two-second bar takes 120 and the load about one more,
    // hence the 121 expected below.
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
            // Starts muted so that a test can tell whether the shell cleared the flag.
            source->mute = true;
            auto& shell = *Make(scene, "Shell").AddComponent<UIManager>();
            shell.MainMenu = title;
            shell.AudioToggle = toggle;
            // Stands in for the binding that content would make. The shell is captured by
            // reference, which holds because it lives in the same scene as the toggle.
            toggle->onValueChanged.AddListener([&shell](bool) { shell.MuteEverything(); });
        });
        Frames(1);
    }
    // Needs the audio system, which OpenMenu adds, so it must not be called before that.
    float Volume() { return engine.GetSystem<AudioSystem>()->MasterVolume(); }

    GameObject* title = nullptr;
    Toggle* toggle = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(ShellTest, FirstRun_StoresSoundOnAndALevelSelectionAndShowsTheTitle) {
    // Set to 0 beforehand, so that the 1 expected at the end can only come from the menu's
    // start-up.
    engine.time.timeScale = 0;
    OpenMenu();
    EXPECT_EQ(store.GetInt("AudioIs?"), 1);
    // HasKey tells a stored 0 from a key that was never written.
    EXPECT_TRUE(store.HasKey("LevelSelected"));
    EXPECT_EQ(store.GetInt("LevelSelected"), 0);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_FALSE(source->mute);
    EXPECT_TRUE(title->ActiveSelf());
    EXPECT_EQ(engine.time.timeScale, 1);
}

TEST_F(ShellTest, StoredSoundOff_StartsSilentWithTheToggleOff) {
    store.SetInt("AudioIs?", 0);
    // An existing selection must survive start-up. The 0 of a first run is written only where the
    // key is absent.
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
    // Muted again by hand, because start-up had already cleared the flag and the second click
    // would otherwise have nothing to show.
    source->mute = true;
    toggle->Click();
    EXPECT_EQ(Volume(), 1);
    EXPECT_EQ(store.GetInt("AudioIs?"), 1);
    EXPECT_FALSE(source->mute);
}

TEST_F(ShellTest, UnknownSoundValue_LeavesSoundAndToggleAsTheyWere) {
    // 7 is neither on nor off, so no branch applies: the value is not rewritten, and the source
    // keeps the mute it was built with.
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
    // Finds the shell as the last root object, which holds because OpenMenu creates it last.
    // Another root object made after it would break this lookup.
    engine.ActiveScene().Roots().back()->GetComponent<UIManager>()->ApplicationQuit();
    EXPECT_TRUE(engine.QuitRequested());
}

class ShellOverlayTest : public MenuWorld {
protected:
    void OpenMenu() {
        Open("MainMenu", 1, [this](Scene& scene) {
            shell = Make(scene, "Shell").AddComponent<UIManager>();
            // The chained assignments set the shell's reference and the test's own pointer to the
            // same object.
            shell->MainMenu = title = &Make(scene, "Title");
            shell->ModeSelection = modes = &Make(scene, "Modes", nullptr, false);
            shell->GunSelection = guns = &Make(scene, "Guns", nullptr, false);
            shell->loadingPanel = loading = &Make(scene, "Loading", nullptr, false);
            shell->loadingBar = bar = Make(scene, "Bar").AddComponent<Slider>();
            shell->loadingText = loadingText = &MakeText(scene, "Percent");
            shell->SplashPanel = splash = &Make(scene, "Splash", nullptr, false);
            shell->SplashText = splashText = &MakeText(scene, "Splash Percent");
            // The two intervals differ so that one overlay ends while the other is still running.
            shell->timeInterval = 1;
            shell->SplashInterval = 2;
        });
        Frames(1);
    }

    UIManager* shell = nullptr;
    GameObject *title = nullptr, *modes = nullptr, *guns = nullptr, *loading = nullptr, *splash = nullptr;
    Slider* bar = nullptr;
    Text *loadingText = nullptr, *splashText = nullptr;
};

TEST_F(ShellOverlayTest, Overlays_CountUpInGameTimeThenHideThemselves) {
    OpenMenu();
    shell->ActivateLoadingScreen();
    shell->ActivateSplashScreen();
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_TRUE(splash->ActiveSelf());
    // 30 frames are 0.5 s: half of the one-second overlay and a quarter of the two-second one.
    Frames(30);  // half of the loading overlay's second
    EXPECT_EQ(loadingText->text, "50%");
    EXPECT_NEAR(bar->value, 0.5f, 1e-4f);
    EXPECT_EQ(splashText->text, "Loading : 25%");
    engine.time.timeScale = 0;  // a paused game holds both
    Frames(60);
    EXPECT_EQ(loadingText->text, "50%");
    engine.time.timeScale = 1;
    // Together with the first 30 this makes 63 frames, or 1.05 s of game time, since the 60 paused
    // frames do not count. The loading overlay is over and the splash is just past half.
    Frames(33);
    EXPECT_EQ(loadingText->text, "100%");
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_TRUE(splash->ActiveSelf());
    // 125 counted frames, about 2.08 s, take the splash past its two seconds.
    Frames(62);
    EXPECT_EQ(splashText->text, "Loading : 100%");
    EXPECT_FALSE(splash->ActiveSelf());
}

TEST_F(ShellOverlayTest, LoadingOverlay_CalledAgain_StartsOverAndHidesOnlyAtItsOwnEnd) {
    OpenMenu();
    shell->ActivateLoadingScreen();
    // 0.75 s into the first run. The 30 frames after the second call would bring that run to 1.25
    // s, past its end, while the new run stands at 0.5 s.
    Frames(45);
    shell->ActivateLoadingScreen();
    Frames(30);
    EXPECT_TRUE(loading->ActiveSelf()) << "the first run would have hidden it by now";
    EXPECT_EQ(loadingText->text, "50%");
}

TEST_F(ShellOverlayTest, SecondPath_ModeThenGun_StoresBothAndLoadsTheModesScene) {
    OpenMenu();
    shell->Main();
    EXPECT_TRUE(modes->ActiveSelf());
    EXPECT_FALSE(title->ActiveSelf());
    EXPECT_TRUE(loading->ActiveSelf());
    const int huntingIndex = 10;  // as the test world numbers its scenes
    ASSERT_EQ(engine.SceneNameForBuildIndex(huntingIndex), "GamePlay Main");
    // The mode is chosen by build index. It is stored here, and GunSelected later uses it to pick
    // the scene to load.
    shell->ModeSelected(huntingIndex);
    EXPECT_EQ(store.GetInt("selected_mode"), huntingIndex);
    EXPECT_TRUE(guns->ActiveSelf());
    EXPECT_FALSE(modes->ActiveSelf());
    // The log must be empty here, as the next check compares the whole of it with the single line
    // for the gun.
    log::TakeRecent();
    shell->GunSelected(3);
    EXPECT_EQ(store.GetInt("selected_gun"), 3);
    EXPECT_EQ(shell->selectedGunIndex, 3);
    EXPECT_EQ(log::TakeRecent(), "3\n");
    Frames(1);
    EXPECT_EQ(SceneName(), "GamePlay Main");
}

TEST_F(ShellOverlayTest, SecondPath_ABuildIndexNoSceneHas_StaysInTheMenuWithALogLine) {
    OpenMenu();
    // The bad index is accepted at this step. It comes to light only when GunSelected asks for the
    // scene, which is why the log is emptied in between.
    shell->ModeSelected(99);
    log::TakeRecent();
    shell->GunSelected(1);
    Frames(1);
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_NE(log::TakeRecent().find("No scene has build index 99"), std::string::npos);
}

}  // namespace
}  // namespace tusk::test
