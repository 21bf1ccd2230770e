// The ad requests that screens make of the ad broker, in one place.
#pragma once

#include <string>

namespace tusk {

// Each request goes to the broker (HomeScreen::instance) while it is there; without it the request is
// skipped without a message and the caller's operation goes on.
void ShowRewardedAd(const std::string& rewardKey);
void ShowInterstitial();
void ToggleBannerVisibility(bool visible);
void ShowMRecVisibility();
void HideMRecVisibility();

}  // namespace tusk
