// AdNetworkWorld.
#include "tests/services/ads/ad_network_world.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace tusk {

// Builds the shared fixture of the ad tests: an engine driven by a hand-moved clock, with a UI, a
// local ad network and a log of its events. The constructor wires these together, Frame and Run
// move time forward, and AdEventLog turns each callback into a line of text that tests compare.
// Events reach the log while the engine runs a frame, so a test must call Frame or Run before it
// looks for them.
std::vector<HouseCreative> TestCreatives() {
    return {{"jeep", "Jeep Chase", "Race the ridge.", "Drive now", "play", {0.1f, 0.3f, 0.2f, 1}, {1, 0.6f, 0.1f, 1}},
            {"sniper", "Long Shot", "Across the valley.", "Try it", "sniper", {0.1f, 0.1f, 0.3f, 1}, {0.4f, 0.8f, 1, 1}}};
}

LocalAdNetworkConfig SureConfig(double latencySeconds) {
    LocalAdNetworkConfig config;
    config.fill = 1;
    // Equal bounds leave no spread, so a test can work out the frame in which a load is answered.
    config.latencyMinSeconds = config.latencyMaxSeconds = latencySeconds;
    config.waterfall = {{"AdMob", 1, 0.01}};
    return config;
}

void AdEventLog::Record(AdService& ads) {
    for (AdFormat format : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::MRec}) {
        const std::string name(AdFormatName(format));
        AdEvents e;
        // The name is captured by value because the loop's copy is gone when the callback runs.
        // The log is captured by pointer, so it has to stay where it is while the service can
        // still call it.
        e.loaded = [this, name](const std::string& id, const AdInfo& info) {
            lines.push_back(fmt::format("{} loaded {} by {}", name, id, info.networkName));
        };
        e.loadFailed = [this, name](const std::string& id, const AdError& error) {
            lines.push_back(fmt::format("{} load failed {} {}", name, id, AdErrorCodeName(error.code)));
        };
        e.displayFailed = [this, name](const AdInfo&, const AdError& error) {
            lines.push_back(fmt::format("{} display failed {}", name, AdErrorCodeName(error.code)));
        };
        e.displayed = [this, name](const AdInfo&) { lines.push_back(name + " displayed"); };
        e.clicked = [this, name](const AdInfo&) { lines.push_back(name + " clicked"); };
        e.hidden = [this, name](const AdInfo&) { lines.push_back(name + " hidden"); };
        e.rewardReceived = [this, name](const AdInfo&, const AdReward&) { lines.push_back(name + " reward"); };
        e.revenuePaid = [this, name](const AdInfo& info) {
            lines.push_back(name + " revenue");
            paid.push_back(info);
        };
        ads.Subscribe(format, std::move(e));
    }
}

bool AdEventLog::Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

AdNetworkWorld::AdNetworkWorld(const LocalAdNetworkConfig& config) {
    log::SetEchoToStderr(false);
    // The UI comes first because the network is registered with it as an overlay. The engine takes
    // ownership of both systems, and the members only point at them.
    ui = &engine.AddSystem(std::make_unique<UiSystem>(engine));
    auto created = std::make_unique<LocalAdNetwork>(engine, config, TestCreatives());
    ui->AddOverlay(*created);
    network = &engine.AddSystem(std::move(created));
    events.Record(*network);
}

void AdNetworkWorld::Frame(double seconds) {
    // The clock moves before the frame runs, so that frame already sees the new time.
    clock.Advance(seconds);
    engine.Frame();
}

void AdNetworkWorld::Run(double seconds) {
    // Time is rounded to whole frames: 0.95 s runs 57 frames, and 0.29 s runs 17, which is about
    // 0.283 s.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) Frame();
}

}  // namespace tusk
