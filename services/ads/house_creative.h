// HouseCreative: one house ad the local network shows — a cross-promotion of the game, described as data.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace tusk {

class ContentLibrary;

struct HouseCreative {
    std::string name;
    std::string headline;
    std::string body;
    std::string action;  // the call-to-action button's label
    std::string icon;    // a renderer icon name ("play", "sniper", ...)
    Color background{0.1f, 0.1f, 0.1f, 1};
    Color accent{1, 1, 1, 1};
};

// The creatives of content/ads/creatives.json; an error names the file and the place.
Result<std::vector<HouseCreative>> LoadHouseCreatives(const ContentLibrary& content);

}  // namespace tusk
