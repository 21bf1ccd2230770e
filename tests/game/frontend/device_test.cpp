// The menu's device pieces over fakes: the connectivity gate freezing and resuming, the review prompt's
// rules, and the share and link buttons handing their jobs to the device's services.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/frontend/app_review.h"
#include "game/frontend/internet_checker.h"
#include "game/frontend/share_app.h"
#include "game/frontend/ui_manager.h"
#include "game/monetization/game_services.h"
#include "kit/settings/player_settings.h"
#include "services/reachability/switched_reachability.h"
#include "services/review/local_review_service.h"
#include "services/sharing/sharing.h"
#include "tests/game/frontend/menu_world.h"
#include "tests/support/recording_web_links.h"
#include "tests/support/temp_dir.h"

namespace tusk::test {
namespace {

// Replaces the device's network state, sharing, links and review service with controllable ones
// and watches how the menu reacts. A test registers the services first and opens the menu
// afterwards; it then advances frames and reads the game speed, the offline panel, the review
// prompt or the recorded jobs. The menu has already run one frame when a test starts counting, and
// 60 frames make a second. The connectivity tests fall every three seconds of real time, so they
// go on while the game is frozen.
class RecordingSharing final : public Sharing {
public:
    void ShareText(const ShareMessage& message) override { shared.push_back(ShareTextOf(message)); }
    std::vector<std::string> shared;
};

// A review service that refuses every request, as one without a store account does.
class RefusingReview final : public ReviewService {
public:
    void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewTicket)> done) override {
        ++requests;
        // Answers before the request returns, with an error and an empty ticket, so a caller must
        // cope with its callback running inside the call.
        done(ReviewErrorCode::ServiceUnavailable, {});
    }
    void LaunchReviewFlow(ReviewTicket, std::function<void()> done) override {
        // Counted so a test can show that a refused request is not followed by a launch.
        ++launches;
        done();
    }
    int requests = 0, launches = 0;
};

const WebAddresses kPages{"https://apps.example.com/details?id=games.tuskmoor", "https://tuskmoor.example.com/privacy"};

class DeviceTest : public MenuWorld {
protected:
    // To be called before OpenMenu, so the services are there when the menu's components start.
    // Without a review service of its own, a test gets the local one.
    void AddServices(bool offlineOk = false, ReviewService* review = nullptr) {
        DeviceServices device;
        device.reachability = &network;
        device.review = review ? review : &localReview;
        device.sharing = &sharing;
        device.webLinks = &links;
        device.addresses = kPages;
        device.offlineOk = offlineOk;
        engine.AddSystem(std::make_unique<GameServices>(nullptr, nullptr, AdConfiguration{}, nullptr, device));
    }
    void OpenMenu() {
        Open("MainMenu", 1, [this](Scene& scene) {
            GameObject& gate = Make(scene, "Internet Checker");
            // The panel is a child of the gate object and starts inactive, so seeing it active
            // means the gate has opened it.
            panel = &Make(scene, "Internet Panel", &gate, false);
            gate.AddComponent<InternetChecker>()->internetPanel = panel;
            Make(scene, "App Review").AddComponent<appreview>();
            share = Make(scene, "Share Bar").AddComponent<ShareApp>();
            shell = Make(scene, "Shell").AddComponent<UIManager>();
        });
        Frames(1);
    }
    float Speed() { return engine.time.timeScale; }

    SwitchedReachability network;
    RecordingWebLinks links;
    RecordingSharing sharing;
    bool missionInPlay = false;
    // Members are built in declaration order, so the links above already exist when they are
    // passed in. The engine owns the service and this is a reference to it. The lambda reads the
    // flag when it is called, so a test may change it after construction.
    LocalReviewService& localReview = engine.AddSystem(
        std::make_unique<LocalReviewService>(engine, links, kPages.storePage, [this] { return missionInPlay; }));
    GameObject* panel = nullptr;
    ShareApp* share = nullptr;
    UIManager* shell = nullptr;
};

TEST_F(DeviceTest, Gate_StartOffline_RunsThreeSecondsThenFreezesBehindThePanelAndResumesWhenOnline) {
    AddServices();
    network.Set(NetworkReachability::NotReachable);
    OpenMenu();
    // With the frame from OpenMenu this makes 171 frames, just short of the first test at 180; ten
    // more pass it. The same margin is used around the second test at frame 360.
    Frames(170);  // 2.85 s
    EXPECT_EQ(Speed(), 1);
    EXPECT_FALSE(panel->ActiveSelf());
    Frames(10);
    EXPECT_EQ(Speed(), 0);
    EXPECT_TRUE(panel->ActiveSelf());
    network.Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    Frames(170);
    EXPECT_EQ(Speed(), 0) << "real-time tests go on while the game stands still; the next is due at 6 s";
    Frames(10);
    EXPECT_EQ(Speed(), 1);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(DeviceTest, Gate_GivesBackTheSpeedItFroze_AndLeavesAnOnlineSpeedAlone) {
    AddServices();
    OpenMenu();
    engine.time.timeScale = 0.25f;  // a slow motion of the scene's own
    // At a quarter of the speed these 190 frames are less than one second of game time, yet they
    // pass the first test, because the gate counts real time.
    Frames(190);
    EXPECT_EQ(Speed(), 0.25f) << "an online test does not undo it";
    network.Set(NetworkReachability::NotReachable);
    Frames(180);
    EXPECT_EQ(Speed(), 0);
    network.Set(std::nullopt);
    Frames(180);
    // The gate hands back the speed it found before freezing, here 0.25 and not a fixed 1.
    EXPECT_EQ(Speed(), 0.25f);
}

TEST_F(DeviceTest, Gate_OfflineOkFlag_NeverFreezes) {
    AddServices(true);
    network.Set(NetworkReachability::NotReachable);
    OpenMenu();
    // 400 frames are about 6.7 s, long enough for the tests due at 3 s and 6 s.
    Frames(400);
    EXPECT_EQ(Speed(), 1);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(DeviceTest, Gate_OfflineOkSetting_AppliesAtTheNextTest) {
    TempDir folder;
    PlayerSettings& settings = engine.AddSystem(std::make_unique<PlayerSettings>(folder.Path() / "settings.json"));
    AddServices();
    network.Set(NetworkReachability::NotReachable);
    OpenMenu();
    Frames(185);
    ASSERT_EQ(Speed(), 0);
    // The choices are copied, changed and set as a whole, so the other settings keep their values.
    // The network stays unreachable, so only the new setting can explain the resumed game at the
    // next test.
    PlayerChoices choices = settings.Choices();
    choices.offlineOk = true;
    settings.Set(choices);
    Frames(180);
    EXPECT_EQ(Speed(), 1);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(DeviceTest, Review_AskedASecondAfterTheMenuStarts_OncePerLaunch) {
    AddServices();
    OpenMenu();
    // Together with the opening frame this is 0.85 s, before the prompt is due; 15 more frames
    // bring it to 1.1 s.
    Frames(50);
    EXPECT_FALSE(localReview.IsShowing());
    Frames(15);
    ASSERT_TRUE(localReview.IsShowing());
    localReview.NotNow();
    engine.LoadScene("MainMenu");
    // Two seconds are twice the delay of the prompt, so a second request in the same launch would
    // have shown by now.
    Frames(120);
    EXPECT_FALSE(localReview.IsShowing()) << "a return to the menu in the same launch asks no more";
}

TEST_F(DeviceTest, Review_NotOverAMissionInPlay) {
    AddServices();
    missionInPlay = true;
    OpenMenu();
    Frames(120);
    EXPECT_FALSE(localReview.IsShowing());
}

TEST_F(DeviceTest, Review_AnErrorFromTheService_EndsSilently) {
    RefusingReview refusing;
    AddServices(false, &refusing);
    OpenMenu();
    // Drops whatever opening the menu logged, so the empty log at the end speaks for the review
    // request alone.
    log::TakeRecent();
    Frames(120);
    EXPECT_EQ(refusing.requests, 1);
    EXPECT_EQ(refusing.launches, 0);
    EXPECT_EQ(log::TakeRecent(), "");
}

TEST_F(DeviceTest, ShareAndLinks_GoToTheDeviceWithTheConfiguredPages) {
    AddServices();
    OpenMenu();
    share->subject = "Tuskmoor";
    share->body = "Come and hunt";
    share->shareText();
    shell->body = "";
    shell->shareText();
    // Both components add the configured store page as the last line of the text, so the test
    // compares the finished message and not its parts.
    EXPECT_EQ(sharing.shared, (std::vector<std::string>{"Tuskmoor\nCome and hunt\n" + kPages.storePage,
                                                        "Tuskmoor\n" + kPages.storePage}));
    share->rate();
    share->PP();
    shell->URLOpener("https://tuskmoor.example.com/news");
    EXPECT_EQ(links.opened, (std::vector<std::string>{kPages.storePage, kPages.privacyPolicyPage,
                                                      "https://tuskmoor.example.com/news"}));
}

}  // namespace
}  // namespace tusk::test
