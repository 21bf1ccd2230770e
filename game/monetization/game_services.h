// GameServices: the outside services the game talks to and the ad configuration, handed to the engine by whoever starts the game.
#pragma once

#include <string>
#include <utility>

#include "engine/core/engine_system.h"
#include "services/clock/utc_clock.h"
#include "services/web_links/web_addresses.h"

namespace tusk {

class AdService;
class AnalyticsService;
class Engine;
class Reachability;
class ReviewService;
class Sharing;
class WebLinks;

// The ad broker's configuration. The service key is a secret: it is handed to the ad service and
// written nowhere else. Each ad format uses only its own unit id (16 lower-case hex digits).
struct AdConfiguration {
    std::string serviceKey;
    std::string appOpenAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    std::string mRecAdUnitId;
    std::string adPlatform;  // the mediation platform's name, reported with every ad impression
};

// The device's own services: its network state, the store's rating flow, sharing and web links, with
// the game's pages they use. Any may be absent: then the connectivity gate never freezes, no rating is
// asked for, and sharing and links only write a log line.
struct DeviceServices {
    Reachability* reachability = nullptr;
    ReviewService* review = nullptr;
    Sharing* sharing = nullptr;
    WebLinks* webLinks = nullptr;
    WebAddresses addresses;
    bool offlineOk = false;  // --offline-ok: the player plays on without a network (the setting is read live)
};

// Added once at start-up, before the first scene runs (the app with the real services, tests with
// fakes). The services are owned by whoever adds this and live as long as frames run. Either may be
// absent: without the ad service the broker stays off, without the analytics service events reach
// the developer log only. Without a calendar clock the system's is read.
class GameServices final : public EngineSystem {
    SystemUtcClock systemUtcClock;  // first: `utcClock` may refer to it

public:
    GameServices(AdService* ads, AnalyticsService* analytics, AdConfiguration configuration,
                 const UtcClock* utcClock = nullptr, DeviceServices device = {})
        : ads(ads),
          analytics(analytics),
          configuration(std::move(configuration)),
          utcClock(utcClock ? *utcClock : systemUtcClock),
          device(std::move(device)) {}

    // The engine's services, or nullptr when none were added.
    static GameServices* Of(Engine& engine);

    AdService* const ads;
    AnalyticsService* const analytics;
    const AdConfiguration configuration;
    const UtcClock& utcClock;
    const DeviceServices device;
};

// The calendar clock game code reads: the services' clock, or the system's when no services were added.
const UtcClock& GameUtcClock(Engine& engine);

}  // namespace tusk
