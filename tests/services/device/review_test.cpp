// The local review service: tickets, once per launch, never over play, never over another owner of the
// input, and what "Rate" and "Not now" do.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "services/review/local_review_service.h"
#include "services/review/review_dialog_look.h"
#include "tests/support/recording_web_links.h"

namespace tusk::test {
namespace {

class OtherOwner final : public InputOwner {
    void OwnedKey(const KeyName&, bool) override {}
    void OwnedPointer(const PointerEvent&) override {}
};

const std::string kStore = "https://apps.example.com/details?id=games.tuskmoor";

class ReviewTest : public ::testing::Test {
protected:
    void Frame() {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }
    // A request and a launch, as the game's review prompt makes them; true once the launch reported back.
    void Ask() {
        launched = false;
        ReviewErrorCode code = ReviewErrorCode::ServiceUnavailable;
        ReviewTicket ticket;
        review.RequestReviewFlow([&](ReviewErrorCode c, ReviewTicket t) {
            code = c;
            ticket = t;
        });
        Frame();
        ASSERT_EQ(code, ReviewErrorCode::NoError);
        review.LaunchReviewFlow(ticket, [this] { launched = true; });
        Frame();
    }
    void Press(Vec2 point) {
        engine.input.AddPointerEvent({PointerEvent::Kind::Press, -1, point});
        Frame();
    }
    ReviewDialogLayout Layout() const { return LayoutReviewDialog({1280, 720}); }

    ManualClock clock;
    Engine engine{clock};
    RecordingWebLinks links;
    bool inPlay = false;
    LocalReviewService& review = engine.AddSystem(
        std::make_unique<LocalReviewService>(engine, links, kStore, [this] { return inPlay; }));
    bool launched = false;
};

TEST_F(ReviewTest, Dialog_TakesTheInputAndRateOpensTheStorePageOnceAStarIsPicked) {
    Ask();
    ASSERT_TRUE(review.IsShowing());
    EXPECT_TRUE(engine.input.IsOwned());
    EXPECT_FALSE(launched) << "the launch ends when the dialog closes";
    Press(Layout().rate.Center());
    EXPECT_TRUE(review.IsShowing()) << "no star picked yet";
    Press(Layout().stars[3].Center());
    EXPECT_EQ(review.Stars(), 4);
    Press(Layout().rate.Center());
    Frame();
    EXPECT_FALSE(review.IsShowing());
    EXPECT_FALSE(engine.input.IsOwned());
    EXPECT_EQ(links.opened, (std::vector<std::string>{kStore}));
    EXPECT_TRUE(launched);
}

TEST_F(ReviewTest, NotNow_ClosesWithoutOpeningAnything) {
    Ask();
    Press(Layout().notNow.Center());
    Frame();
    EXPECT_FALSE(review.IsShowing());
    EXPECT_TRUE(links.opened.empty());
    EXPECT_TRUE(launched);
}

TEST_F(ReviewTest, ShownAtMostOncePerLaunch) {
    Ask();
    review.NotNow();
    Ask();
    EXPECT_FALSE(review.IsShowing());
    EXPECT_TRUE(launched);
}

TEST_F(ReviewTest, NeverOverAMissionInPlay) {
    inPlay = true;
    Ask();
    EXPECT_FALSE(review.IsShowing());
    EXPECT_TRUE(launched);
    inPlay = false;
    Ask();
    EXPECT_TRUE(review.IsShowing()) << "a launch let go over play does not use up the launch's one dialog";
}

TEST_F(ReviewTest, WaitsWhileSomethingElseHoldsTheInput) {
    OtherOwner ad;
    engine.input.SetOwner(&ad);
    Ask();
    EXPECT_FALSE(review.IsShowing());
    EXPECT_FALSE(launched);
    engine.input.SetOwner(nullptr);
    Frame();
    EXPECT_TRUE(review.IsShowing());
}

TEST_F(ReviewTest, ATicketWorksOnce) {
    ReviewTicket ticket;
    review.RequestReviewFlow([&](ReviewErrorCode, ReviewTicket t) { ticket = t; });
    Frame();
    review.LaunchReviewFlow(ticket, [] {});
    review.NotNow();
    bool secondDone = false;
    review.LaunchReviewFlow(ticket, [&] { secondDone = true; });
    Frame();
    EXPECT_FALSE(review.IsShowing());
    EXPECT_TRUE(secondDone);
}

}  // namespace
}  // namespace tusk::test
