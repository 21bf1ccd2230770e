// Ad types: the names of formats and error codes.
#include "services/ads/ad_types.h"

namespace tusk {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen: return "APPOPEN";
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
        case AdFormat::MRec: return "MREC";
    }
    return "UNKNOWN";
}

bool IsFullScreen(AdFormat format) {
    return format == AdFormat::AppOpen || format == AdFormat::Interstitial || format == AdFormat::Rewarded;
}

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::NetworkError: return "NetworkError";
        case AdErrorCode::Timeout: return "NetworkTimeout";
        case AdErrorCode::AdNotReady: return "AdNotReady";
        case AdErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    }
    return "Unspecified";
}

}  // namespace tusk
