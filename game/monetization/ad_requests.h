// The ad requests that screens make of the ad broker, in one place.
#pragma once

#include <string>

namespace tusk {

// Each request is made only while the broker is there (AdsAvailable()); without it the request is
// skipped without a message and the caller's operation goes on. The ad broker, once built, answers them.
void ShowRewardedAd(const std::string& rewardKey);
void ShowInterstitial();
void ToggleBannerVisibility(bool visible);
void ShowMRecVisibility();
void HideMRecVisibility();

}  // namespace tusk
