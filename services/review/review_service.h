// ReviewService: the store's in-app rating flow as the game sees it; a platform build puts a real one behind it.
//
// Both operations answer later, on the main thread through the engine's queue (phase 2 of a frame),
// never from inside the call.
#pragma once

#include <functional>
#include <string_view>

namespace tusk {

enum class ReviewErrorCode {
    NoError,
    ServiceUnavailable,  // there is no store to rate on
    InvalidRequest,      // a ticket that was not handed out, or was used already
};

std::string_view ReviewErrorCodeName(ReviewErrorCode code);

// Handed out by RequestReviewFlow; good for one launch.
struct ReviewTicket {
    int id = 0;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    // `done` gets NoError and a ticket, or an error code and an empty ticket.
    virtual void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewTicket)> done) = 0;
    // Runs the flow; `done` is called when it is over, whether or not a dialog was shown: that is the
    // service's decision and the game is not told.
    virtual void LaunchReviewFlow(ReviewTicket ticket, std::function<void()> done) = 0;
};

}  // namespace tusk
