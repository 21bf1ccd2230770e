// Ad types: formats, error codes and the records an ad service hands to the game with its events.
#pragma once

#include <string>
#include <string_view>

namespace tusk {

enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner, MRec };

// The format's name as ad-information records carry it: "APPOPEN", "INTER", "REWARDED", "BANNER", "MREC".
std::string_view AdFormatName(AdFormat format);
bool IsFullScreen(AdFormat format);

enum class AdErrorCode {
    NoFill,                   // no demand source had an ad for the request
    NetworkError,             // the request never reached the network
    Timeout,                  // the network did not answer in time
    AdNotReady,               // show was asked for a unit with no loaded ad
    FullscreenAdAlreadyShowing,
};

// The code's symbolic name, as the game logs it ("NoFill", "NetworkError", ...).
std::string_view AdErrorCodeName(AdErrorCode code);

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

// What an ad paid, and who served it.
struct AdInfo {
    std::string adUnitId;
    std::string format;       // AdFormatName of the unit's format
    std::string networkName;  // the demand source that filled the request
    double revenue = 0;       // US dollars for this impression
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Where a banner or MREC sits on the screen.
enum class AdViewPosition { TopCenter, BottomLeft };

}  // namespace tusk
