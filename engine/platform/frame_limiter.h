// FrameLimiter: holds a target frame rate by saying how long to wait after each frame.
#pragma once

namespace tusk {

class FrameLimiter {
public:
    // Real seconds to wait at `nowSeconds` so that frames start 1/framesPerSecond apart.
    // 0 when the frame is late; after a stall of more than a frame the rhythm starts afresh
    // rather than rushing to catch up.
    double WaitSeconds(double nowSeconds, int framesPerSecond);
    void Reset() { nextFrameAt = -1; }

private:
    double nextFrameAt = -1;
};

}  // namespace tusk
