// FakeAdService: an ad service that records every call and raises its events only when a test fires them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/ads/ad_service.h"

namespace tusk {
class Engine;
}

namespace tusk::test {

// Fired events go through the engine's queue, as a real service's do: they reach the game in the
// next frame's notification phase. Each full-screen format holds at most one loaded ad, shown once.
class FakeAdService final : public AdService {
public:
    explicit FakeAdService(Engine& engine) : engine(engine) {}

    struct Call {
        AdFormat format;
        std::string adUnitId;
        bool operator==(const Call&) const = default;
    };

    void SetServiceKey(const std::string& key) override { serviceKey = key; }
    void Initialize() override { ++initializeCalls; }
    void OnInitialized(std::function<void()> handler) override { initializedHandlers.push_back(std::move(handler)); }
    void Subscribe(AdFormat format, AdEvents events) override { subscribers[format].push_back(std::move(events)); }

    void Load(AdFormat format, const std::string& adUnitId) override { loads.push_back({format, adUnitId}); }
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;

    void CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
    void ShowAdView(const std::string& adUnitId) override { viewShows.push_back(adUnitId); }
    void HideAdView(const std::string& adUnitId) override { viewHides.push_back(adUnitId); }

    // Events, raised on the last unit loaded (or created) for the format.
    void FireInitialized();
    void FireLoaded(AdFormat format);
    void FireLoadFailed(AdFormat format, AdErrorCode code, const std::string& message = "no fill");
    void FireDisplayFailed(AdFormat format, AdErrorCode code);
    void FireHidden(AdFormat format);
    void FireRewardReceived();
    void FireRevenuePaid(AdFormat format, const std::string& networkName, double revenue);

    int LoadsOf(AdFormat format) const;
    int ShowsOf(AdFormat format) const;
    AdInfo InfoOf(AdFormat format) const;

    std::string serviceKey;
    int initializeCalls = 0;
    std::vector<Call> loads;
    std::vector<Call> shows;
    std::map<AdFormat, AdViewPosition> viewPositions;
    std::vector<std::string> viewShows;
    std::vector<std::string> viewHides;

private:
    std::string UnitOf(AdFormat format) const;
    template <class Event>
    void Raise(AdFormat format, Event event);

    Engine& engine;
    std::vector<std::function<void()>> initializedHandlers;
    std::map<AdFormat, std::vector<AdEvents>> subscribers;
    std::map<AdFormat, std::string> viewUnits;
    std::map<AdFormat, std::string> readyUnits;  // the loaded, not yet shown ad of each format
};

}  // namespace tusk::test
