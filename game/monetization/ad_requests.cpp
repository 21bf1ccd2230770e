// The ad requests of the screens, forwarded to the broker while it exists.
#include "game/monetization/ad_requests.h"

#include "game/monetization/home_screen.h"

namespace tusk {

void ShowRewardedAd(const std::string& rewardKey) {
    if (HomeScreen* broker = HomeScreen::instance.Get()) broker->ShowRewardedAd(rewardKey);
}
void ShowInterstitial() {
    if (HomeScreen* broker = HomeScreen::instance.Get()) broker->ShowInterstitial();
}
void ToggleBannerVisibility(bool visible) {
    if (HomeScreen* broker = HomeScreen::instance.Get()) broker->ToggleBannerVisibility(visible);
}
void ShowMRecVisibility() {
    if (HomeScreen* broker = HomeScreen::instance.Get()) broker->ShowMRecVisibility();
}
void HideMRecVisibility() {
    if (HomeScreen* broker = HomeScreen::instance.Get()) broker->HideMRecVisibility();
}

}  // namespace tusk
