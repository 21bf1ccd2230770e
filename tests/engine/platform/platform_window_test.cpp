// Tests for the window: its size in the engine, closing, fullscreen, minimizing, the screen saver,
// and clear messages when no window can be had.
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/engine/platform/windowed_engine.h"

namespace tusk {
namespace {

using Kind = SyntheticEvent::Kind;

TEST(PlatformWindow, EngineScreen_HoldsTheDrawableSizeAndFollowsAResize) {
    WindowedEngine world;
    TUSK_REQUIRE_WINDOW(world);
    // The starting size is the one TestWindow asks for.
    EXPECT_EQ(world.engine.screen.width, 320);
    EXPECT_EQ(world.engine.screen.height, 240);
    world.platform->SetWindowSize({400, 300});
    // The system resizes the window in its own time; the size arrives as an event.
    for (int frame = 0; frame < 100 && world.engine.screen.width != 400; ++frame) world.Frame();
    // The loop above ends when the width matches or after 100 frames, so a resize that never
    // arrives fails here instead of hanging.
    EXPECT_EQ(world.engine.screen.width, 400);
    EXPECT_EQ(world.engine.screen.height, 300);
}

TEST(PlatformWindow, CloseRequest_QuitsTheEngine) {
    WindowedEngine world;
    TUSK_REQUIRE_WINDOW(world);
    world.Frame();
    EXPECT_FALSE(world.engine.QuitRequested());
    world.Push({.kind = Kind::Close});
    world.Frame();
    EXPECT_TRUE(world.engine.QuitRequested());
}

TEST(PlatformWindow, F11_TogglesFullscreen) {
    WindowedEngine world;
    TUSK_REQUIRE_WINDOW(world);
    world.Push({.kind = Kind::KeyDown, .key = "F11"});
    world.Frame();
    EXPECT_TRUE(world.platform->IsFullscreen());
    // The toggle does not swallow the key; the game sees F11 as well.
    EXPECT_TRUE(world.engine.input.GetKeyDown("F11"));
    // The key goes up first so that the second KeyDown is a new press and not a key still held.
    world.Push({.kind = Kind::KeyUp, .key = "F11"});
    world.Push({.kind = Kind::KeyDown, .key = "F11"});
    world.Frame();
    EXPECT_FALSE(world.platform->IsFullscreen());
}

TEST(PlatformWindow, Minimizing_IsSeenUntilTheWindowIsRestored) {
    WindowedEngine world;
    TUSK_REQUIRE_WINDOW(world);
    world.Push({.kind = Kind::Minimized});
    world.Frame();
    EXPECT_TRUE(world.platform->IsMinimized());
    world.Push({.kind = Kind::Restored});
    world.Frame();
    EXPECT_FALSE(world.platform->IsMinimized());
}

TEST(PlatformWindow, ScreenSaver_IsKeptOffWhileTheSceneAsksTheScreenNeverToSleep) {
    WindowedEngine world;
    TUSK_REQUIRE_WINDOW(world);
    world.Frame();
    EXPECT_TRUE(world.platform->ScreenSaverAllowed());
    // The platform picks the setting up during a frame, so each change is followed by one before
    // it is checked.
    world.engine.time.sleepTimeout = SleepTimeout::NeverSleep;
    world.Frame();
    EXPECT_FALSE(world.platform->ScreenSaverAllowed());
    world.engine.time.sleepTimeout = SleepTimeout::SystemSetting;
    world.Frame();
    EXPECT_TRUE(world.platform->ScreenSaverAllowed());
}

TEST(PlatformWindow, WithoutADisplay_CreationFailsWithAMessageNamingIt) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    // Has to be set before the WindowedEngine is built, since its constructor opens the window.
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    WindowedEngine world;
    // Restored before the first assertion: a failing ASSERT returns at once and would leave later
    // tests in this process with the false driver. A variable that was not set is removed, because
    // an empty value is not the same as none.
    if (previous) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    ASSERT_FALSE(world.HasWindow());
    EXPECT_NE(world.error.find("Could not open a display"), std::string::npos) << world.error;
    EXPECT_NE(world.error.find("xvfb-run"), std::string::npos) << world.error;
}

TEST(WindowOptions, ParseWindowSize_ReadsWidthByHeightAndRejectsTheRest) {
    const auto size = ParseWindowSize("1280x720");
    // Stops the test on failure, before Value() is asked for a result that is not there.
    ASSERT_TRUE(size.Ok());
    EXPECT_EQ(size.Value().width, 1280);
    EXPECT_EQ(size.Value().height, 720);
    // Besides missing or non-numeric parts, this covers sizes that are well formed but out of
    // range (a width of 12, a height of 72000) and text left over after a valid size.
    for (const char* bad : {"1280", "x720", "1280x", "12x720", "1280x72000", "1280x720p", "axb", ""}) {
        EXPECT_FALSE(ParseWindowSize(bad).Ok()) << bad;
    }
}

}  // namespace
}  // namespace tusk
