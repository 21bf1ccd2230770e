// Frame limiter.
#include "engine/platform/frame_limiter.h"

namespace tusk {

// Keeps one due time and moves it on by a period per call, so a slightly late frame shortens the
// next wait instead of shifting the rhythm.
double FrameLimiter::WaitSeconds(double nowSeconds, int framesPerSecond) {
    if (framesPerSecond <= 0) {
        Reset();
        return 0;
    }
    const double period = 1.0 / framesPerSecond;
    if (nextFrameAt < 0 || nowSeconds - nextFrameAt > period) {
        nextFrameAt = nowSeconds + period;
        return 0;
    }
    const double wait = nextFrameAt - nowSeconds;
    nextFrameAt += period;
    return wait > 0 ? wait : 0;
}

}  // namespace tusk
