// Ad settings: the "ads" section of the settings file, read into the local ad network's config.
#pragma once

#include <filesystem>

#include "engine/core/result.h"
#include "game/monetization/game_services.h"
#include "services/ads/local_ad_network_config.h"

namespace tusk {

// Applies {"ads": {"fill": 0.5, "latency": "0.3-1.5", "offline": true, ...}} of `file` to `config`
// (all but "serviceKey", which only AdConfigurationFrom reads).
// A missing file or section changes nothing; an unreadable file is the look settings' to report.
// Fails on a bad value, naming the file.
Result<void> ApplyAdSettingsFile(const std::filesystem::path& file, LocalAdNetworkConfig& config);

// The ad broker's configuration: this build's ad units and mediation platform, and the service key of
// the file's "ads"/"serviceKey" (a secret, so it is never taken from the command line), by default the
// build's own key.
AdConfiguration AdConfigurationFrom(const std::filesystem::path& file);

}  // namespace tusk
