// appreview: the request, the launch and the wait for each, on the main thread.
#include "game/frontend/app_review.h"

#include <memory>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "game/mission/mission_seam.h"
#include "game/monetization/game_services.h"

namespace tusk {

void appreview::Describe(ComponentTypeBuilder<appreview>& type) { type.Method("review", &appreview::review); }

void appreview::review() {
    const GameServices* services = GameServices::Of(GetEngine());
    reviewManager = services ? services->device.review : nullptr;
    if (reviewManager) StartRoutine(ReviewSequence());
}

Routine appreview::ReviewSequence() {
    co_await WaitForSeconds{kDelaySeconds};
    // The answers land in state the callbacks share, not in this component, which may be gone by then.
    struct Answers {
        bool requested = false, launched = false;
        ReviewErrorCode code = ReviewErrorCode::NoError;
        ReviewTicket ticket;
    };
    auto answers = std::make_shared<Answers>();
    // The waits look through a plain pointer: the frame's `answers` outlives them.
    const Answers* seen = answers.get();
    reviewManager->RequestReviewFlow([answers](ReviewErrorCode code, ReviewTicket ticket) {
        answers->requested = true;
        answers->code = code;
        answers->ticket = ticket;
    });
    co_await WaitUntil{[seen] { return seen->requested; }};
    if (answers->code != ReviewErrorCode::NoError) co_return;
    reviewInfo = answers->ticket;
    reviewManager->LaunchReviewFlow(*reviewInfo, [answers] { answers->launched = true; });
    co_await WaitUntil{[seen] { return seen->launched; }};
    reviewInfo.reset();
}

bool MissionInPlay() {
    const MissionSeam* mission = MissionSeam::Current();
    return mission && mission->InPlay();
}

}  // namespace tusk
