// LocalAdNetworkConfig: how the local ad network behaves — latency, fill, failures, timings, its waterfall.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace tusk {

// One demand source of the waterfall; asked in order, the first that fills serves the ad.
struct AdDemandSource {
    std::string networkName;
    double fillRate = 1;              // chance that this source fills a request that reaches it
    double revenuePerImpression = 0;  // US dollars, for a full-screen impression
};

struct LocalAdNetworkConfig {
    double fill = 0.9;  // chance that a load (any source) fills at all
    // A load answers after a time drawn evenly from this range, in real seconds.
    double latencyMinSeconds = 0.3;
    double latencyMaxSeconds = 1.5;
    bool offline = false;              // every load fails with a network error
    double timeoutSeconds = 8;         // a load that would take longer fails with a timeout at this point
    double initializeSeconds = 0.2;    // real seconds until the initialised notification
    double closeDelaySeconds = 3;      // an interstitial's close button appears after this long
    double countdownSeconds = 5;       // a rewarded ad pays once watched for this long
    double viewRetrySeconds = 30;      // a banner or MREC that failed to load tries again after this long
    uint32_t seed = 1;                 // the network's random decisions; the same seed plays the same run
    std::vector<AdDemandSource> waterfall = {
        {"AdMob", 0.55, 0.0120},
        {"Northwind Exchange", 0.6, 0.0085},
        {"Lantern Ads", 0.75, 0.0050},
        {"Tuskmoor House", 1.0, 0.0010},
    };
};

// Applies one setting by name ("fill", "latency", "offline", ...); the value is text as written
// ("0.5", "0.3-1.5", "true"). Fails with a message naming the setting and what it takes.
Result<void> ApplyAdSetting(LocalAdNetworkConfig& config, std::string_view name, std::string_view value);

// Applies a comma-separated list of settings, as --ads takes it: "fill=0.5,latency=2,offline".
// A bare name means "true".
Result<void> ApplyAdSettings(LocalAdNetworkConfig& config, std::string_view text);

// The settings and what they take, for messages and --help.
std::string_view AdSettingsHelp();

}  // namespace tusk
