// Time: the frame's durations on the game clock (scaled) and the real clock (unscaled).
#pragma once

#include <cstdint>

namespace tusk {

// Screen-sleep settings a scene can ask for.
enum class SleepTimeout { SystemSetting, NeverSleep };

struct Time {
    // Game time: scaled by timeScale, stops at 0, crawls at 0.001 in the bullet camera.
    float deltaTime = 0;
    double time = 0;
    // Real time: what the clock says, whatever the game speed.
    float unscaledDeltaTime = 0;
    double unscaledTime = 0;

    float timeScale = 1;
    // The game is covered (a full-screen ad is up): game time stands still while timeScale keeps the
    // game's own speed for when the cover goes.
    bool covered = false;
    // Length of one physics step, in game seconds.
    float fixedDeltaTime = 0.02f;
    // A frame longer than this (a stall, a debugger break) counts as this long on the game clock.
    float maximumDeltaTime = 1.0f / 3.0f;
    // At most this many physics steps per frame; the rest of a long frame is dropped.
    int maximumFixedStepsPerFrame = 8;

    uint64_t frameCount = 0;
    // Frames per second the platform holds; 0 or less means as fast as vsync allows.
    int targetFrameRate = 60;
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
};

}  // namespace tusk
