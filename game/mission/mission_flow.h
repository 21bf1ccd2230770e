// MissionFlow: a mission's clock, the latch between clock, failure and win, and the waits of its sequences.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace tusk {

class Engine;
class GameObject;
class Image;
class Slider;
class Text;

// Bound to its controller's clock fields (references into the controller, which owns them and outlives
// this piece), so a mode's controller keeps the names the rest of the game reads.
//
// The clock runs on game time; the revive countdown and the win animation on real time, so they run on
// while paused and through the bullet camera's crawl.
//
// A mission has one outcome: the first of win and failure decides it and the other is ignored from then
// on, until a revive opens the mission again. A failure needs a running clock (an empty gun reports every
// frame; only the first report fails); a win needs only an undecided mission (a level without targets is
// won during its briefing).
class MissionFlow {
public:
    struct Clock {
        bool& startTimer;    // the clock runs
        float& totalTime;    // game seconds of mission time left
        float& elapsedTime;  // game seconds played while the clock ran
        float& timeGet;      // the level's time when the clock was started
    };

    static constexpr int kReviveCountdownFrom = 5;  // one step a real second, then a short last one
    static constexpr double kReviveLastStepSeconds = 0.4;
    static constexpr double kWinAnimationSeconds = 3;  // real time

    explicit MissionFlow(Clock clock) : clock(clock) {}
    // Bound to a mode controller's clock fields, which every mode names alike.
    template <class Controller>
    static MissionFlow Of(Controller& c) {
        return MissionFlow({c.startTimer, c.totalTime, c.elapsedTime, c.timeGet});
    }

    bool Running() const { return clock.startTimer; }
    void StartClock(float levelSeconds);
    // One frame on a running clock: true once the time has run out (the clock then reads 0 and still runs).
    bool Tick(float frameSeconds);
    // Each stops the clock; true only for the call that decided the mission, which goes on to its sequence.
    bool TakeFailure();
    bool TakeWin();
    // A revived mission is open again and goes on where it stopped, with some time more.
    void Resume(float extraSeconds);
    // A revived mission is open again and goes on with exactly `seconds` on the clock, whatever was left.
    void ResumeWith(float seconds);

    // Counts down from 5 to 0 on `text`, emptying `ring` with it; the caller's sequence goes on after it.
    static Routine ReviveCountdown(Ref<Text> text, Ref<Image> ring);
    static Routine WinAnimation() { co_await WaitForSecondsRealtime{kWinAnimationSeconds}; }
    // `winAnimation` shown for the win animation's 3 s of real time, then hidden.
    static Routine PlayWinAnimation(Ref<GameObject> winAnimation);
    // The way out of a mission: game speed 1 (a bar at speed 0, behind a pause or a frozen lose panel,
    // would never fill), the loading panel and the MREC; after 5 s of game time, whatever the load costs,
    // the MREC goes and `sceneName` is loaded in place of the mission.
    static Routine LeaveThroughLoadingBar(Engine& engine, Ref<GameObject> loadingPanel, Ref<Slider> bar,
                                          std::string sceneName);
    static constexpr float kLoadingSeconds = 5;  // game time

    // A census with no target left wins the mission.
    static bool WonBy(int targetsLeft) { return targetsLeft == 0; }
    // The gun-unlock panel comes between the win animation and the win panel until its five guns'
    // three steps each are used up ("Count" past them); a scene without the panel goes straight on.
    static bool GunUnlockDue(int storedCount, size_t gunPictures, bool hasPanel) {
        return hasPanel && storedCount <= kGunUnlockStepsPerGun * static_cast<int>(gunPictures);
    }
    static constexpr int kGunUnlockStepsPerGun = 3;

private:
    enum class Outcome { Open, Won, Failed };

    bool Decide(Outcome decided);

    Clock clock;
    Outcome outcome = Outcome::Open;
};

}  // namespace tusk
