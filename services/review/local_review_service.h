// LocalReviewService: the rating flow inside the game — a dialog of our own with stars, "Rate" and "Not now".
//
// The dialog is shown at most once per launch, never over a mission in play, and never over something
// else that holds the input (a full-screen ad): a launch asked for then waits until the input is free.
// "Rate" opens the store page through the web-link service; "Not now" (or Escape) closes the dialog.
//
//   auto review = std::make_unique<LocalReviewService>(engine, links, storePage, missionInPlay);
//   ui.AddOverlay(*review);
//   ReviewService& service = engine.AddSystem(std::move(review));
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/core/input_owner.h"
#include "engine/ui/ui_overlay.h"
#include "services/review/review_service.h"

namespace tusk {

class Engine;
class WebLinks;

class LocalReviewService final : public EngineSystem, public ReviewService, public InputOwner, public UiOverlay {
public:
    // `playInProgress` says whether the game is in the middle of play the dialog must not interrupt.
    LocalReviewService(Engine& engine, WebLinks& links, std::string storePage, std::function<bool()> playInProgress);
    ~LocalReviewService() override;

    // ReviewService
    void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewTicket)> done) override;
    void LaunchReviewFlow(ReviewTicket ticket, std::function<void()> done) override;

    // Phase 1: a launch waiting for the input to be free is shown or let go.
    void PollEvents(Engine& engine) override;

    // What the player can do while the dialog is up (the script and the tests use these too).
    bool IsShowing() const { return showing; }
    int Stars() const { return stars; }
    void PickStars(int count);  // 1..5
    // False when no star is picked yet ("Rate" is dimmed then).
    bool Rate();
    void NotNow();

    // InputOwner: presses on the stars and the two buttons; Escape is "Not now".
    void OwnedKey(const KeyName& key, bool down) override;
    void OwnedPointer(const PointerEvent& event) override;

    // UiOverlay: the dialog takes every press while it is up, through the input it owns.
    void AppendOverlay(Vec2 screenSize, UiDrawList& out) const override;
    bool CoversPoint(Vec2, Vec2) const override { return showing; }
    void PressOverlay(Vec2, Vec2) override {}

private:
    void Close(const char* how);
    void Finish(std::function<void()> done);

    Engine& engine;
    WebLinks& links;
    std::string storePage;
    std::function<bool()> playInProgress;
    int lastTicket = 0;
    std::set<int> tickets;                        // handed out and not launched yet
    std::optional<std::function<void()>> pending; // a launch waiting for the input, or for the dialog to close
    bool shownThisLaunch = false;
    bool showing = false;
    int stars = 0;
};

}  // namespace tusk
