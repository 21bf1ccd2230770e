// Clocks the frame loop reads: the monotonic clock for play, a manual one for tests and headless runs.
#pragma once

namespace tusk {

class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since some fixed point.
    virtual double NowSeconds() const = 0;
};

class MonotonicClock final : public Clock {
public:
    double NowSeconds() const override;
};

// Moves only when told to: "5.4 s of real time later" is exact in a test.
class ManualClock final : public Clock {
public:
    double NowSeconds() const override { return now; }
    void Advance(double seconds) { now += seconds; }
    // Sets the time outright: frame n of a fixed-rate run is n / fps, with no summed rounding drift.
    void Set(double seconds) { now = seconds; }

private:
    double now = 0;
};

}  // namespace tusk
