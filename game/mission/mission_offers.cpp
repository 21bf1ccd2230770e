// MissionOffers: the offers' ad requests and their rewards.
#include "game/mission/mission_offers.h"

#include "engine/anim/timeline_player.h"
#include "engine/core/game_object.h"
#include "game/mission/mission_panels.h"
#include "game/mission/win_fail_animation.h"
#include "game/monetization/ad_availability.h"
#include "game/monetization/ad_requests.h"
#include "game/monetization/analytics_events.h"
#include "game/progress/progress_keys.h"

namespace tusk {

// Handles a mission's ads in two stages: the Offer methods only request a rewarded ad under a key,
// and the matching Take methods log the event and grant what was earned. Keys and events that
// differ between modes come from the bound names, while the intro skip uses fixed ones. Taking a
// revive only logs it and changes no mission state here.
bool MissionOffers::CanOffer() { return AdsAvailable(); }

void MissionOffers::OfferRevive() const { ShowRewardedAd(names.reviveReward); }
void MissionOffers::OfferDoubleCoins() const { ShowRewardedAd(names.doubleCoinsReward); }
void MissionOffers::OfferSkipLevel() const { ShowRewardedAd(names.skipLevelReward); }
void MissionOffers::OfferSkipIntro() { ShowRewardedAd("SkipPromo"); }

void MissionOffers::TakeRevive() const { LogAnalyticsEvent(names.reviveEvent); }

int MissionOffers::TakeDoubleCoins(ProgressStore& store, int coins) {
    LogAnalyticsEvent("RewardedDoubleCoins");
    // Only the extra share is credited: for 40 coins the store gains 40 and the caller gets 80 to
    // show.
    AddCoins(store, coins);
    return coins * 2;
}

void MissionOffers::TakeDoubleCoins(ProgressStore& store, int& coins, const MissionPanels& panels,
                                    const Ref<GameObject>& offerButton) {
    coins = TakeDoubleCoins(store, coins);
    panels.ShowWinCoins(coins);
    SetActive(offerButton, false);
    // The credit and the new figure stand even when no result panel exists to count them up.
    if (WinFailAnimation* panel = WinFailAnimation::Instance.Get()) panel->DoubleCoinsStart();
}

void MissionOffers::TakeSkipLevel(ProgressStore& store, int levelNumber) const {
    // The level number goes only into the event name; the unlock below goes by mode alone.
    LogAnalyticsEvent(names.skipLevelEvent + std::to_string(levelNumber));
    RaiseLevelUnlocked(store, names.mode);
}

void MissionOffers::TakeSkipIntro(TimelinePlayer* intro) {
    LogAnalyticsEvent("SkipPromo");
    if (!intro) return;
    // The order matters: the time moves to the end first, so that Evaluate applies the final state
    // before Stop ends playback.
    intro->SetTime(intro->Duration());
    intro->Evaluate();
    intro->Stop();
}

void MissionOffers::ShowPanelAd() { ShowMRecVisibility(); }
void MissionOffers::HidePanelAd() { HideMRecVisibility(); }
void MissionOffers::ShowPauseAd() { ShowInterstitial(); }

void MissionOffers::ShowLeavingAds() {
    ShowInterstitial();
    HideMRecVisibility();
}

}  // namespace tusk
