// Frame statistics for --stats: how long the start scene took to open and what each frame cost.
#pragma once

#include <iosfwd>
#include <vector>

namespace tusk {

class FrameStats {
public:
    void SetSceneLoadMilliseconds(double milliseconds) { sceneLoadMilliseconds = milliseconds; }
    void AddFrameMilliseconds(double milliseconds) { frames.push_back(milliseconds); }
    // One line: the scene load, the number of frames, and the median and 99th percentile frame cost.
    void Print(std::ostream& out) const;

private:
    double sceneLoadMilliseconds = 0;
    std::vector<double> frames;
};

}  // namespace tusk
