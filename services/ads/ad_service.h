// AdService: the ad mediation service as the game sees it; a platform build puts a real one behind it.
//
// Every event reaches the game on the main thread through the engine's queue (phase 2 of a frame),
// never from inside one of these calls: a handler may call back into the service freely.
#pragma once

#include <functional>
#include <string>

#include "services/ads/ad_types.h"

namespace tusk {

// The handlers of one format; any may be left empty. Which events a format raises:
//   app-open: loaded, loadFailed, displayFailed, displayed, clicked, hidden, revenuePaid
//   interstitial: the same; rewarded: the same and rewardReceived
//   banner and MREC: loaded, loadFailed, clicked, revenuePaid
struct AdEvents {
    std::function<void(const std::string& adUnitId, const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
    std::function<void(const AdInfo&, const AdError&)> displayFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> hidden;  // closed by the player, with or without a reward
    std::function<void(const AdInfo&, const AdReward&)> rewardReceived;
    std::function<void(const AdInfo&)> revenuePaid;
};

class AdService {
public:
    virtual ~AdService() = default;

    // The key is a secret: no implementation writes it anywhere.
    virtual void SetServiceKey(const std::string& key) = 0;
    // Starts the service; `OnInitialized` handlers run once it is ready.
    virtual void Initialize() = 0;
    virtual void OnInitialized(std::function<void()> handler) = 0;
    // Adds handlers for one format's events (subscriptions add up).
    virtual void Subscribe(AdFormat format, AdEvents events) = 0;

    // Full-screen formats (app-open, interstitial, rewarded), by ad-unit id.
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

    // Banner and MREC: created hidden at a position (they load at once), then shown and hidden.
    virtual void CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void ShowAdView(const std::string& adUnitId) = 0;
    virtual void HideAdView(const std::string& adUnitId) = 0;
};

}  // namespace tusk
