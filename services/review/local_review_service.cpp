// LocalReviewService: tickets, the once-per-launch and not-in-play rules, and the dialog's input.
#include "services/review/local_review_service.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/review/review_dialog_look.h"
#include "services/web_links/web_links.h"

namespace tusk {

// Runs one rating request from ticket to finished callback. A request hands out a ticket, a launch
// spends it and parks its callback in `pending`, and PollEvents then shows the dialog or drops the
// flow. While `showing` is set the service owns the engine's input, so key and pointer events
// arrive here and end in Rate or NotNow, which both go through Close. Callbacks are posted to the
// engine, not called in place.
std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
        case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    }
    return "Unknown";
}

LocalReviewService::LocalReviewService(Engine& engine, WebLinks& links, std::string storePage,
                                       std::function<bool()> playInProgress)
    : engine(engine), links(links), storePage(std::move(storePage)), playInProgress(std::move(playInProgress)) {}

LocalReviewService::~LocalReviewService() {
    if (showing) engine.input.SetOwner(nullptr);
}

void LocalReviewService::RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewTicket)> done) {
    // Ids start at 1, so a default ReviewTicket with id 0 is never found in the set.
    const ReviewTicket ticket{++lastTicket};
    tickets.insert(ticket.id);
    engine.Post([done = std::move(done), ticket] { done(ReviewErrorCode::NoError, ticket); });
}

void LocalReviewService::LaunchReviewFlow(ReviewTicket ticket, std::function<void()> done) {
    // A flow already waiting or on screen keeps its place; a second launch just ends, as a store
    // shows one rating dialog at a time.
    if (!tickets.erase(ticket.id) || pending) return Finish(std::move(done));
    if (shownThisLaunch) {
        log::Write("Review: not shown: asked once already since the game started");
        return Finish(std::move(done));
    }
    // Polling at once shows the dialog within this call when the input is free; otherwise
    // `pending` stays set for later polls.
    pending = std::move(done);
    PollEvents(engine);
}

void LocalReviewService::PollEvents(Engine&) {
    if (!pending || showing || engine.input.IsOwned()) return;
    if (playInProgress && playInProgress()) {
        log::Write("Review: not shown: a mission is in play");
        // The flow ends here instead of waiting for the mission to finish. `shownThisLaunch` stays
        // false, so a new ticket can still bring up the dialog later.
        Finish(*std::exchange(pending, std::nullopt));
        return;
    }
    showing = shownThisLaunch = true;
    stars = 0;
    engine.input.SetOwner(this);
    log::Write("Review: the rating dialog is shown");
}

void LocalReviewService::PickStars(int count) {
    if (showing) stars = std::clamp(count, 1, 5);
}

bool LocalReviewService::Rate() {
    if (!showing || stars == 0) return false;
    log::Write(fmt::format("Review: rated {} of 5", stars));
    // Closing first gives the input back and queues the callback before the browser is started.
    // The result is true even if the link is refused.
    Close("rated");
    links.OpenWebAddress(storePage);
    return true;
}

void LocalReviewService::NotNow() {
    if (showing) Close("not now");
}

void LocalReviewService::Close(const char* how) {
    showing = false;
    engine.input.SetOwner(nullptr);
    log::Write(fmt::format("Review: the rating dialog closed ({})", how));
    if (pending) Finish(*std::exchange(pending, std::nullopt));
}

void LocalReviewService::Finish(std::function<void()> done) {
    if (done) engine.Post(std::move(done));
}

void LocalReviewService::OwnedKey(const KeyName& key, bool down) {
    if (down && key == "Escape") NotNow();
}

void LocalReviewService::OwnedPointer(const PointerEvent& event) {
    if (event.kind != PointerEvent::Kind::Press || !showing) return;
    const ReviewDialogLayout layout = LayoutReviewDialog(Vec2(engine.screen.width, engine.screen.height));
    // Star index 2 means three stars, hence the + 1.
    for (size_t i = 0; i < layout.stars.size(); ++i)
        if (layout.stars[i].Contains(event.position)) return PickStars(static_cast<int>(i) + 1);
    if (layout.rate.Contains(event.position)) Rate();
    else if (layout.notNow.Contains(event.position)) NotNow();
}

void LocalReviewService::AppendOverlay(Vec2 screenSize, UiDrawList& out) const {
    if (showing) DrawReviewDialog(stars, screenSize, out);
}

}  // namespace tusk
