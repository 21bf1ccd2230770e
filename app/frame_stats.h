// Frame statistics for --stats: how long the start scene took to open, what each frame's work cost apart
// from waiting for the frame limiter or vsync, and how many frames missed their budget.
#pragma once

#include <iosfwd>
#include <vector>

namespace tusk {

class FrameStats {
public:
    void SetSceneLoadMilliseconds(double milliseconds) { sceneLoadMilliseconds = milliseconds; }
    // One frame: its whole real time, the part of it spent waiting to present, and the time one frame
    // may take at the rate the game holds (0: no rate held, so no budget to miss).
    void AddFrame(double totalMilliseconds, double waitMilliseconds, double budgetMilliseconds);

    // Frames whose work alone took longer than their budget: at that rate they were shown late.
    int MissedFrames() const { return missedFrames; }
    // One line: the scene load, the number of frames, the median and 99th percentile work, the median
    // wait and the frames that missed their budget.
    void Print(std::ostream& out) const;

private:
    double sceneLoadMilliseconds = 0;
    std::vector<double> workMilliseconds;
    std::vector<double> waitMilliseconds;
    int missedFrames = 0;
};

}  // namespace tusk
