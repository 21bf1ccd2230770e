// Frame figures: work told apart from waiting, and the frames that missed their budget.
#include <gtest/gtest.h>

#include <sstream>

#include "app/frame_stats.h"

namespace tusk {
namespace {

TEST(FrameStats, WorkIsTheFrameLessItsWait_AndOnlyWorkOverTheBudgetMisses) {
    FrameStats stats;
    stats.SetSceneLoadMilliseconds(12.5);
    // A 60 fps budget: frames held to 16.7 ms by waiting, one that worked 20 ms, one with no budget.
    stats.AddFrame(16.7, 12.7, 1000.0 / 60);  // 4 ms of work
    stats.AddFrame(16.7, 11.7, 1000.0 / 60);  // 5 ms
    stats.AddFrame(20.0, 0.0, 1000.0 / 60);   // 20 ms: missed
    stats.AddFrame(16.7, 10.7, 1000.0 / 60);  // 6 ms
    stats.AddFrame(40.0, 0.0, 0);             // no rate held: nothing to miss
    EXPECT_EQ(stats.MissedFrames(), 1);
    std::ostringstream out;
    stats.Print(out);
    EXPECT_EQ(out.str(),
              "scene load 12.5 ms; 5 frames: work median 6.000 ms, p99 40.000 ms per frame; waiting median 10.700 ms; "
              "1 of them missed their budget\n");
}

TEST(FrameStats, AWaitLongerThanItsFrame_CountsAsAllWaiting) {
    FrameStats stats;
    stats.AddFrame(10.0, 10.5, 5.0);
    std::ostringstream out;
    stats.Print(out);
    EXPECT_EQ(stats.MissedFrames(), 0);
    EXPECT_NE(out.str().find("work median 0.000 ms"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace tusk
