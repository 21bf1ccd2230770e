// LocalAdNetwork: an ad network that runs inside the game and behaves like a real mediation service.
//
// Loads answer after a latency with a fill rate and error codes; a waterfall of named demand sources
// decides who serves and what an impression pays; the ads are house creatives drawn over the game.
// While a full-screen ad is up the game is covered: game time stands still (Time::covered) and the ad
// owns every input event; closing it gives both back.
//
// Timings run on the engine's unscaled time (the fixed frame duration headless) and every random
// decision comes from the configured seed, so the same run plays the same ads.
//
//   auto network = std::make_unique<LocalAdNetwork>(engine, config, std::move(creatives));
//   ui.AddOverlay(*network);          // banners, MRECs and full-screen ads are drawn over the UI
//   AdService& ads = engine.AddSystem(std::move(network));
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/input_owner.h"
#include "engine/ui/ui_overlay.h"
#include "services/ads/ad_service.h"
#include "services/ads/house_creative.h"
#include "services/ads/local_ad_network_config.h"

namespace tusk {

class Engine;

class LocalAdNetwork final : public EngineSystem, public AdService, public InputOwner, public UiOverlay {
public:
    // `creatives` must hold at least one.
    LocalAdNetwork(Engine& engine, LocalAdNetworkConfig config, std::vector<HouseCreative> creatives);
    ~LocalAdNetwork() override;

    // AdService
    void SetServiceKey(const std::string& key) override;
    void Initialize() override;
    void OnInitialized(std::function<void()> handler) override;
    void Subscribe(AdFormat format, AdEvents events) override;
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;
    void CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
    void ShowAdView(const std::string& adUnitId) override;
    void HideAdView(const std::string& adUnitId) override;

    // Phase 1: answers loads whose time has come and counts the shown ad down.
    void PollEvents(Engine& engine) override;

    // What the player can do with the shown full-screen ad (the close button, the action button).
    bool IsShowingFullScreen() const { return shown.has_value(); }
    bool CanCloseShownAd() const;
    // False, with `whyNot`, when no ad is shown or its close button is not there yet.
    bool CloseShownAd(std::string* whyNot = nullptr);
    // Real seconds until the shown ad has given all it will: the reward paid, the close button shown.
    double SecondsUntilShownAdEnds() const;

    // `observer` hears every load decision as it is made, in a line such as "Rewarded unit-1: filled by
    // Meadow after 1.25 s" or "Banner unit-2: NoFill after 0.8 s" (recordings keep and compare them).
    void ObserveDecisions(std::function<void(const std::string&)> observer) { decisionObserver = std::move(observer); }

    uint32_t Seed() const { return config.seed; }

    // The network's state in a few lines: initialisation, each unit's state, the views, the shown ad.
    std::string DescribeState() const;

    // InputOwner: presses on the close and action buttons; Escape closes when the close button is there.
    void OwnedKey(const KeyName& key, bool down) override;
    void OwnedPointer(const PointerEvent& event) override;

    // UiOverlay
    void AppendOverlay(Vec2 screenSize, UiDrawList& out) const override;
    bool CoversPoint(Vec2 point, Vec2 screenSize) const override;
    void PressOverlay(Vec2 point, Vec2 screenSize) override;

private:
    // A request's answer, decided when it is made and delivered when its time comes.
    struct Answer {
        double atSeconds = 0;  // unscaled time
        std::optional<AdError> failure;
        AdInfo info;
        size_t creative = 0;
    };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        enum class State { Idle, Loading, Ready } state = State::Idle;
        Answer answer;  // the pending answer while loading, the loaded ad once ready
    };
    struct View {
        Unit ad;
        AdViewPosition position = AdViewPosition::TopCenter;
        bool visible = false;
        bool impressionPaid = false;  // the loaded ad's revenue was reported
        double retryAtSeconds = -1;   // after a failed load
    };
    struct Shown {
        std::string adUnitId;
        AdFormat format = AdFormat::Interstitial;
        AdInfo info;
        size_t creative = 0;
        double shownAtSeconds = 0;
        bool rewardPaid = false;
    };

    double Now() const;
    Answer DecideAnswer(AdFormat format, const std::string& adUnitId);  // DecideFill, told to the observer
    Answer DecideFill(AdFormat format, const std::string& adUnitId);
    // Delivers `call` to every subscriber of `format` from the engine's queue.
    void Notify(AdFormat format, std::function<void(const AdEvents&)> call);
    void AnswerLoads();
    void AnswerViews();
    void PayImpression(View& view);
    void Uncover();
    double ShownSeconds() const;

    Engine& engine;
    LocalAdNetworkConfig config;
    std::vector<HouseCreative> creatives;
    std::mt19937 random;
    bool hasKey = false;
    double initializedAtSeconds = -1;  // -1: not asked to initialise
    bool initialized = false;
    std::vector<std::function<void()>> initializedHandlers;
    std::map<AdFormat, std::vector<AdEvents>> subscribers;
    std::map<std::string, Unit> units;
    std::map<std::string, View> views;
    std::optional<Shown> shown;
    std::function<void(const std::string&)> decisionObserver;
};

}  // namespace tusk
