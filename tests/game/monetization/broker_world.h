// BrokerWorld: the hunting mission world with the game's services replaced by fakes, and the ad broker's object in a first scene.
#pragma once

#include <string>

#include "game/monetization/game_services.h"
#include "tests/game/monetization/fake_ad_service.h"
#include "tests/game/monetization/fake_analytics_service.h"
#include "tests/game/support/mission_world.h"

namespace tusk::test {

class BrokerWorld : public MissionWorld {
protected:
    BrokerWorld();

    // Opens (again) the first scene, which holds the broker, the facade and the analytics start-up,
    // and runs a frame so that they start.
    void OpenFirstScene();
    // Opens the first scene and lets the ad service report that it is ready.
    void StartAds();
    // The menu's screens (main menu and gun carousel), kept across scene loads so that a mission
    // can be open beside them.
    void AddMenuScreens();
    // Loads a rewarded ad, offers `key`, and earns the reward.
    void EarnReward(const std::string& key);

    static AdConfiguration TestConfiguration();

    // Gone before the engine of the base: nothing calls a service while the engine is taken down.
    FakeAdService ads{engine};
    FakeAnalyticsService analytics;
    const AdConfiguration configuration = TestConfiguration();
};

}  // namespace tusk::test
