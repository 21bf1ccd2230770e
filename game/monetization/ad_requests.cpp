// The ad requests of the screens; skipped while there is no broker.
#include "game/monetization/ad_requests.h"

#include "game/monetization/ad_availability.h"

namespace tusk {

// AdsAvailable() is false until the broker exists, so every request ends here for now.
void ShowRewardedAd(const std::string&) { if (!AdsAvailable()) return; }
void ShowInterstitial() { if (!AdsAvailable()) return; }
void ToggleBannerVisibility(bool) { if (!AdsAvailable()) return; }
void ShowMRecVisibility() { if (!AdsAvailable()) return; }
void HideMRecVisibility() { if (!AdsAvailable()) return; }

}  // namespace tusk
