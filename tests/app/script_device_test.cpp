// Scripts and the device: "network off/on" switch what the game sees, "review wait" and "review close" wait
// for the rating dialog.
#include <memory>

#include <gtest/gtest.h>

#include "services/reachability/switched_reachability.h"
#include "services/review/local_review_service.h"
#include "tests/app/script_world.h"
#include "tests/support/recording_web_links.h"

namespace tusk {
namespace {

// Plays the "network" and "review" script commands against a switchable reachability service and a
// local rating dialog, both added to the engine as systems. The network test reads the service
// after each switch. The review tests request a review flow in code, launch it from the callback,
// and leave it to the script to wait for the dialog.
class ScriptDeviceTest : public ScriptWorld {
protected:
    SwitchedReachability& network = engine.AddSystem(std::make_unique<SwitchedReachability>());
    // Declared before `review`, which is given a reference to it while the members are being
    // initialised in order.
    test::RecordingWebLinks links;
    LocalReviewService& review =
        engine.AddSystem(std::make_unique<LocalReviewService>(engine, links, "https://apps.example.com/x", nullptr));
};

TEST_F(ScriptDeviceTest, Network_OffAndOnAgain) {
    Play("network off\n");
    EXPECT_EQ(network.InternetReachability(), NetworkReachability::NotReachable);
    Play("network on\n");
    EXPECT_EQ(network.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ScriptDeviceTest, ReviewWait_WaitsForTheDialogAndLeavesItUp) {
    // Showing the dialog takes two steps: the request hands a ticket to its callback, and the
    // launch needs that ticket.
    review.RequestReviewFlow([this](ReviewErrorCode, ReviewTicket ticket) { review.LaunchReviewFlow(ticket, {}); });
    Play("review wait\n");
    ASSERT_FALSE(runner->Failure()) << *runner->Failure();
    EXPECT_TRUE(review.IsShowing());
}

TEST_F(ScriptDeviceTest, ReviewClose_WaitsForTheDialogThenSaysNotNow) {
    review.RequestReviewFlow([this](ReviewErrorCode, ReviewTicket ticket) { review.LaunchReviewFlow(ticket, {}); });
    Play("review close\n");
    ASSERT_FALSE(runner->Failure()) << *runner->Failure();
    EXPECT_FALSE(review.IsShowing());
    // Turning the dialog down must not open a web page.
    EXPECT_TRUE(links.opened.empty());
    // No new flow was requested, so the wait uses up its 600 frames and fails instead of going on
    // for ever.
    Play("review close\n");
    ASSERT_TRUE(runner->Failure());
    EXPECT_EQ(*runner->Failure(), "s.txt:1: no rating dialog was shown within 600 frames");
}

}  // namespace
}  // namespace tusk
