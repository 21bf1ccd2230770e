// MissionOffers: a mission's rewarded offers and ad steps, made through the ad requests, and what each reward gives.
#pragma once

#include <string>
#include <utility>

#include "engine/core/ref.h"

namespace tusk {

class GameObject;
class MissionPanels;
class ProgressStore;
class TimelinePlayer;

// The broker shows a rewarded ad under the offer's reward key and calls the controller's matching
// After... step once the reward is earned; that step takes the reward here. Without a broker an offer
// does nothing.
class MissionOffers {
public:
    // What a mode calls its revive and skip in reward keys and analytics events, and its mode index.
    struct Names {
        int mode = 0;                   // game_mode:: index whose levels a skip unlocks
        std::string reviveReward;       // the revive offer's reward key
        std::string reviveEvent;        // logged when the revive is earned
        std::string skipLevelEvent;     // logged with the level number when a skip is earned
        std::string doubleCoinsReward = "DoubleCoins";  // the double-coins offer's reward key
        std::string skipLevelReward = "SkipLevel";      // the skip offer's reward key
    };

    explicit MissionOffers(Names names) : names(std::move(names)) {}

    // Whether an offer would reach a broker: the revive offer stops the countdown only then.
    static bool CanOffer();
    void OfferRevive() const;
    void OfferDoubleCoins() const;
    void OfferSkipLevel() const;
    static void OfferSkipIntro();

    void TakeRevive() const;
    // Credits `coins` once more and returns the doubled figure the win panel shows.
    static int TakeDoubleCoins(ProgressStore& store, int coins);
    // The whole reward on the win panel: `coins` credited again and doubled (before the count-up, which
    // reads the doubled figure), shown, the offer taken away (it is taken once) and the coin row counted up.
    static void TakeDoubleCoins(ProgressStore& store, int& coins, const MissionPanels& panels,
                                const Ref<GameObject>& offerButton);
    void TakeSkipLevel(ProgressStore& store, int levelNumber) const;
    // Jumps the intro to its end and stops it; its "stopped" notification goes on to the level.
    static void TakeSkipIntro(TimelinePlayer* intro);

    // The small ad beside a result or briefing panel, and the full-screen ads on pausing and leaving.
    static void ShowPanelAd();
    static void HidePanelAd();
    static void ShowPauseAd();
    static void ShowLeavingAds();

private:
    Names names;
};

}  // namespace tusk
