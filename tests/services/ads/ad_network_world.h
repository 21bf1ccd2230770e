// AdNetworkWorld: a headless engine on a manual clock with the UI and a local ad network, and an event recorder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "services/ads/local_ad_network.h"

namespace tusk {

// Two creatives a test can tell apart.
std::vector<HouseCreative> TestCreatives();
// Fill 1, a latency of exactly `latencySeconds`, one source "AdMob".
LocalAdNetworkConfig SureConfig(double latencySeconds = 1);

// Every event of every format as a line: "INTER loaded unit-i by AdMob 0.0100", "REWARDED reward".
class AdEventLog {
public:
    void Record(AdService& ads);
    std::vector<std::string> lines;
    std::vector<AdInfo> paid;  // revenue-paid records, in order
    bool Has(const std::string& line) const;
};

class AdNetworkWorld {
public:
    explicit AdNetworkWorld(const LocalAdNetworkConfig& config = SureConfig());

    // One frame `seconds` of real time after the last.
    void Frame(double seconds = 1.0 / 60);
    // Frames of 1/60 s until `seconds` more real seconds have passed.
    void Run(double seconds);

    ManualClock clock;
    Engine engine{clock};
    UiSystem* ui = nullptr;
    LocalAdNetwork* network = nullptr;
    AdEventLog events;
};

}  // namespace tusk
