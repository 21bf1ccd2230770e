// MissionFlow: the clock steps and the revive countdown.
#include "game/mission/mission_flow.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/mission/mission_offers.h"
#include "game/mission/mission_panels.h"
#include "game/shell/loading_bar.h"

namespace tusk {

// A mission won before its clock was due (a level without targets) keeps the clock stopped.
void MissionFlow::StartClock(float levelSeconds) {
    if (outcome != Outcome::Open) return;
    clock.startTimer = true;
    // timeGet keeps the full level time while totalTime counts down from the same value.
    clock.timeGet = clock.totalTime = levelSeconds;
}

bool MissionFlow::Tick(float frameSeconds) {
    // Added before the check below, so the frame that finds the time used up still counts as
    // played.
    clock.elapsedTime += frameSeconds;
    if (clock.totalTime > 0) {
        // This may go below zero, and the time-out is reported only by the next call: 0.01 s left
        // and a 0.02 s frame give -0.01 and false, then 0 and true.
        clock.totalTime -= frameSeconds;
        return false;
    }
    clock.totalTime = 0;
    return true;
}

// The clock is tested first so that a failure reported while it is stopped leaves the outcome
// open; Decide would otherwise latch it.
bool MissionFlow::TakeFailure() { return clock.startTimer && Decide(Outcome::Failed); }

bool MissionFlow::TakeWin() { return Decide(Outcome::Won); }

bool MissionFlow::Decide(Outcome decided) {
    if (outcome != Outcome::Open) return false;
    outcome = decided;
    clock.startTimer = false;
    return true;
}

void MissionFlow::Resume(float extraSeconds) {
    outcome = Outcome::Open;
    // Adds to what was left: 40 s remaining and 30 extra give 70. elapsedTime is untouched, so the
    // played time carries on across the revive.
    clock.totalTime += extraSeconds;
    clock.startTimer = true;
}

void MissionFlow::ResumeWith(float seconds) {
    outcome = Outcome::Open;
    clock.totalTime = seconds;
    clock.startTimer = true;
}

Routine MissionFlow::PlayWinAnimation(Ref<GameObject> winAnimation) {
    SetActive(winAnimation, true);
    co_await WinAnimation();
    SetActive(winAnimation, false);
}

Routine MissionFlow::LeaveThroughLoadingBar(Engine& engine, Ref<GameObject> loadingPanel, Ref<Slider> bar,
                                            std::string sceneName) {
    engine.time.timeScale = 1;
    SetActive(loadingPanel, true);
    MissionOffers::ShowPanelAd();
    co_await FillLoadingBar(engine, std::move(bar), kLoadingSeconds);
    MissionOffers::HidePanelAd();
    engine.LoadScene(sceneName);
}

Routine MissionFlow::ReviveCountdown(Ref<Text> text, Ref<Image> ring) {
    for (int step = kReviveCountdownFrom; step >= 0; --step) {
        WriteText(text, std::to_string(step));
        // The cast keeps the division fractional: step 3 fills 0.6, where whole-number division
        // would give 0 for every step below 5.
        if (Image* r = ring.Get()) r->SetFillAmount(static_cast<float>(step) / kReviveCountdownFrom);
        // Steps 5 to 1 last a second each and step 0 lasts 0.4 s, 5.4 s in all.
        co_await WaitForSecondsRealtime{step > 0 ? 1.0 : kReviveLastStepSeconds};
    }
}

}  // namespace tusk
