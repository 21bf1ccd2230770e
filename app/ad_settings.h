// Ad settings: the "ads" section of the settings file, read into the local ad network's config.
#pragma once

#include <filesystem>

#include "engine/core/result.h"
#include "services/ads/local_ad_network_config.h"

namespace tusk {

// Applies {"ads": {"fill": 0.5, "latency": "0.3-1.5", "offline": true, ...}} of `file` to `config`.
// A missing file or section changes nothing; an unreadable file is the look settings' to report.
// Fails on a bad value, naming the file.
Result<void> ApplyAdSettingsFile(const std::filesystem::path& file, LocalAdNetworkConfig& config);

}  // namespace tusk
