// AdManager: the ad facade — the old ad operations kept for the screens that still call them, and ten of the broker's reward steps.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// One per launch, surviving scene loads like the broker; a later copy removes its object. Every ad
// operation here is empty on purpose: the broker does all the advertising, so a caller of the facade
// (the helicopter controller's leaving steps) shows no ad. The reward steps pay exactly as the
// broker's steps of the same name do.
class AdManager : public Component {
public:
    static void Describe(ComponentTypeBuilder<AdManager>& type);

    static Ref<AdManager> Instance;

    void ShowAppOpenAd() {}
    void ShowInterstitialAdNow() {}
    void LoadBannerAdNow() {}
    void DestroyAd() {}
    void CreateLargeBannerView() {}
    void LoadLargeBannerAdNow() {}
    void DestroyLBAd() {}
    void LoadRewardedAd() {}
    void BannerInScene() {}

    void ShowRewarded500CoinsAdNow();
    void ShowRewardedUnlockAllLevelsMode1AdNow();
    void ShowRewardedUnlockAllLevelsMode2AdNow();
    void ShowRewardedUnlockGunAdNow();
    void ShowRewardedUnlockAllGunsAdNow();
    void ShowRewardedDoubleCoinsAdNow();
    void ShowRewardedSkipLevelAdNow();
    void ShowRewardedSkipPromoAdNow();
    void ShowRewardedJeepDoubleCoinsAdNow();
    void ShowRewardedJeepSkipLevelAdNow();

protected:
    void Start() override;
};

}  // namespace tusk
