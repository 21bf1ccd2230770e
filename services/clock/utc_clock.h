// UtcClock: the calendar time of the outside world, for game rules that follow the date (the daily reward).
#pragma once

namespace tusk {

class Clock;

// Game code reads the date only through this, so tests can set any instant and a headless run can
// follow its own simulated clock. The player owns the system clock and may move it either way.
class UtcClock {
public:
    virtual ~UtcClock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC, leap seconds not counted.
    virtual double NowUtcSeconds() const = 0;
};

// The operating system's calendar clock.
class SystemUtcClock final : public UtcClock {
public:
    double NowUtcSeconds() const override;
};

// A fixed instant moved on by the game loop's clock: a headless run at 60 simulated frames a second
// sees the date pass exactly as its frames do, whatever the machine's speed or date.
class AnchoredUtcClock final : public UtcClock {
public:
    // `startUtcSeconds` is the time shown when `loop` reads what it reads now.
    AnchoredUtcClock(double startUtcSeconds, const Clock& loop);
    double NowUtcSeconds() const override;

private:
    double startUtcSeconds;
    double loopStartSeconds;
    const Clock& loop;
};

}  // namespace tusk
