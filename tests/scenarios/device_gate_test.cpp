// The real menu and missions with the device's services: the rating dialog a second into the menu, and
// the connectivity gate's notice, freeze and resume in each scene, and its button to play on offline.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"
#include "game/frontend/app_review.h"
#include "game/monetization/game_services.h"
#include "kit/settings/player_settings.h"
#include "services/reachability/switched_reachability.h"
#include "services/review/local_review_service.h"
#include "tests/scenarios/hunt_world.h"
#include "tests/support/recording_web_links.h"

namespace tusk::test {
namespace {

// Opens the menu and three mission scenes in turn and checks that losing the network stops the
// game and that it can go on again. The test parameter is the scene's name. Each test builds a
// world, adds the device services, steps past the rating dialog's moment, then switches `network`
// and steps until the panel and the time scale agree. The network and the links belong to the
// fixture and the world to the test body, so the engine is gone before the objects its services
// point to.
class DeviceGate : public ::testing::TestWithParam<const char*> {
protected:
    // The device services as the app adds them, before the scene's first frame.
    void AddDevice(HuntWorld& world) {
        Engine& engine = world.GetEngine();
        auto local = std::make_unique<LocalReviewService>(engine, links, "https://apps.example.com/x", MissionInPlay);
        // The move below hands over ownership but leaves the object where it is, so the overlay
        // registered here and `review` are the same live service.
        engine.GetSystem<UiSystem>()->AddOverlay(*local);
        review = &engine.AddSystem(std::move(local));
        DeviceServices device;
        device.reachability = &network;
        device.review = review;
        device.webLinks = &links;
        // The ad network, the analytics and the clock are null, so no ad can cover the notice.
        engine.AddSystem(std::make_unique<GameServices>(nullptr, nullptr, AdConfiguration{}, nullptr, device));
    }
    bool Frozen(HuntWorld& world) {
        // Both signs must hold. `!Frozen` is therefore true as soon as one of them goes, which is
        // why the tests check the panel and the time scale again one by one.
        return world.Named("Internet Panel").ActiveInHierarchy() && world.GetEngine().time.timeScale == 0;
    }

    SwitchedReachability network;
    RecordingWebLinks links;
    LocalReviewService* review = nullptr;
};

TEST_P(DeviceGate, Offline_FreezesBehindTheNoticeWithinThreeSeconds_AndGoesOnWhenTheNetworkIsBack) {
    HuntWorld world{HuntWorld::FirstRun{GetParam()}};
    AddDevice(world);
    world.Step(1.5);
    if (std::string(GetParam()) == "MainMenu") {
        ASSERT_TRUE(review->IsShowing()) << "the menu asks for a rating a second after it opens";
        review->NotNow();
    } else {
        EXPECT_FALSE(review->IsShowing()) << "a mission asks for none";
    }
    EXPECT_FALSE(Frozen(world));
    network.Set(NetworkReachability::NotReachable);
    // The limit is the promised three seconds plus a tenth for the frames around it.
    EXPECT_TRUE(world.StepUntil([&] { return Frozen(world); }, 3.1));
    network.Set(std::nullopt);
    EXPECT_TRUE(world.StepUntil([&] { return !Frozen(world); }, 3.1));
    EXPECT_FALSE(world.Named("Internet Panel").ActiveInHierarchy());
    EXPECT_EQ(world.GetEngine().time.timeScale, 1);
}

TEST_P(DeviceGate, TheNoticesButton_PlaysOnWithoutANetworkAndKeepsTheChoice) {
    HuntWorld world{HuntWorld::FirstRun{GetParam()}};
    AddDevice(world);
    world.Step(1.5);
    if (review->IsShowing()) review->NotNow();
    network.Set(NetworkReachability::NotReachable);
    ASSERT_TRUE(world.StepUntil([&] { return Frozen(world); }, 3.1));
    std::string whyNot;
    ASSERT_TRUE(world.ClickNamed("Play Offline Button", &whyNot)) << whyNot;
    world.Step(0.1);
    EXPECT_FALSE(Frozen(world));
    EXPECT_FALSE(world.Named("Internet Panel").ActiveInHierarchy());
    EXPECT_TRUE(world.Settings().Choices().offlineOk) << "the settings panel's switch is on now";
    // Longer than the three seconds in which the first test sees the notice come up, so a second
    // freeze would have shown by now.
    world.Step(3.5);
    EXPECT_FALSE(Frozen(world)) << "still without a network, the next test lets the game go on";
    EXPECT_EQ(world.GetEngine().time.timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DeviceGate, ::testing::Values("MainMenu", "GamePlay Main", "GamePlay Heli", "GamePlay Running"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');  // test names allow no spaces
                             return name;
                         });

}  // namespace
}  // namespace tusk::test
