// AdManager: the single surviving facade and its reward steps.
#include "game/monetization/ad_manager.h"

#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "game/monetization/reward_callbacks.h"

namespace tusk {

// Keeps one ad facade alive across scene loads and turns each reward step into a single call of a
// reward callback. Start decides which object Instance refers to. The reward steps read no state
// of the object, so what they pay does not depend on which copy is called. Describe registers the
// steps together with the empty ad operations, so those names still resolve to a method.
Ref<AdManager> AdManager::Instance;

// The registered names are plain strings, separate from the C++ names: renaming a method leaves
// its string as it was, and the two must be kept in step by hand.
void AdManager::Describe(ComponentTypeBuilder<AdManager>& type) {
    type.Method("ShowAppOpenAd", &AdManager::ShowAppOpenAd)
        .Method("ShowInterstitialAdNow", &AdManager::ShowInterstitialAdNow)
        .Method("LoadBannerAdNow", &AdManager::LoadBannerAdNow)
        .Method("DestroyAd", &AdManager::DestroyAd)
        .Method("CreateLargeBannerView", &AdManager::CreateLargeBannerView)
        .Method("LoadLargeBannerAdNow", &AdManager::LoadLargeBannerAdNow)
        .Method("DestroyLBAd", &AdManager::DestroyLBAd)
        .Method("LoadRewardedAd", &AdManager::LoadRewardedAd)
        .Method("BannerInScene", &AdManager::BannerInScene)
        .Method("ShowRewarded500CoinsAdNow", &AdManager::ShowRewarded500CoinsAdNow)
        .Method("ShowRewardedUnlockAllLevelsMode1AdNow", &AdManager::ShowRewardedUnlockAllLevelsMode1AdNow)
        .Method("ShowRewardedUnlockAllLevelsMode2AdNow", &AdManager::ShowRewardedUnlockAllLevelsMode2AdNow)
        .Method("ShowRewardedUnlockGunAdNow", &AdManager::ShowRewardedUnlockGunAdNow)
        .Method("ShowRewardedUnlockAllGunsAdNow", &AdManager::ShowRewardedUnlockAllGunsAdNow)
        .Method("ShowRewardedDoubleCoinsAdNow", &AdManager::ShowRewardedDoubleCoinsAdNow)
        .Method("ShowRewardedSkipLevelAdNow", &AdManager::ShowRewardedSkipLevelAdNow)
        .Method("ShowRewardedSkipPromoAdNow", &AdManager::ShowRewardedSkipPromoAdNow)
        .Method("ShowRewardedJeepDoubleCoinsAdNow", &AdManager::ShowRewardedJeepDoubleCoinsAdNow)
        .Method("ShowRewardedJeepSkipLevelAdNow", &AdManager::ShowRewardedJeepSkipLevelAdNow);
}

void AdManager::Start() {
    GetEngine().DontDestroyOnLoad(GetGameObject());
    // The live && live != this test lets the object pass when Instance is empty or already refers
    // to it; only a different live object makes this one the later copy.
    if (AdManager* live = Instance.Get(); live && live != this) {
        GetEngine().Destroy(&GetGameObject());
        // Leaving here keeps Instance on the first object while the copy is being removed.
        return;
    }
    Instance = this;
}

// Each step runs its callback at once, inside the call, and makes no ad request first.
void AdManager::ShowRewarded500CoinsAdNow() { reward_callback::AfterGetCoins(); }
void AdManager::ShowRewardedUnlockAllLevelsMode1AdNow() { reward_callback::AfterUnlockAllLevelsMode1(); }
void AdManager::ShowRewardedUnlockAllLevelsMode2AdNow() { reward_callback::AfterUnlockAllLevelsMode2(); }
// The step and callback names differ here: the gun step runs AfterTryGun, as the skip-promo step
// below runs AfterSkipTimeline.
void AdManager::ShowRewardedUnlockGunAdNow() { reward_callback::AfterTryGun(); }
void AdManager::ShowRewardedUnlockAllGunsAdNow() { reward_callback::AfterUnlockAllGuns(); }
void AdManager::ShowRewardedDoubleCoinsAdNow() { reward_callback::AfterDoubleCoins(); }
void AdManager::ShowRewardedSkipLevelAdNow() { reward_callback::AfterSkip(); }
void AdManager::ShowRewardedSkipPromoAdNow() { reward_callback::AfterSkipTimeline(); }
void AdManager::ShowRewardedJeepDoubleCoinsAdNow() { reward_callback::AfterJeepDoubleCoins(); }
void AdManager::ShowRewardedJeepSkipLevelAdNow() { reward_callback::AfterJeepSkip(); }

}  // namespace tusk
