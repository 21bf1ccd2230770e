// Tests for the frame limiter's rhythm, driven with explicit times.
#include <gtest/gtest.h>

#include "engine/platform/frame_limiter.h"

namespace tusk {
namespace {

TEST(FrameLimiter, EarlyFrames_WaitForTheirSlot_AndLateOnesDoNot) {
    FrameLimiter limiter;
    EXPECT_DOUBLE_EQ(limiter.WaitSeconds(10.0, 50), 0);  // the first frame sets the rhythm: next at 10.02
    EXPECT_NEAR(limiter.WaitSeconds(10.005, 50), 0.015, 1e-9);
    EXPECT_NEAR(limiter.WaitSeconds(10.02, 50), 0.02, 1e-9);   // slept until 10.02; next slot 10.06
    EXPECT_DOUBLE_EQ(limiter.WaitSeconds(10.065, 50), 0);      // a little late: no wait, slot 10.08 kept
    EXPECT_NEAR(limiter.WaitSeconds(10.07, 50), 0.01, 1e-9);
}

TEST(FrameLimiter, AStallLongerThanAFrame_StartsTheRhythmAfresh) {
    FrameLimiter limiter;
    limiter.WaitSeconds(0.0, 60);
    EXPECT_DOUBLE_EQ(limiter.WaitSeconds(1.0, 60), 0);
    // No rush to make up the second lost: the next frame waits a whole period again.
    EXPECT_NEAR(limiter.WaitSeconds(1.0, 60), 1.0 / 60, 1e-9);
}

TEST(FrameLimiter, NoTarget_NeverWaits) {
    FrameLimiter limiter;
    for (double t : {0.0, 0.001, 0.002}) EXPECT_DOUBLE_EQ(limiter.WaitSeconds(t, 0), 0);
}

}  // namespace
}  // namespace tusk
