// HomeScreen: the game's ad broker — starts the ad service, keeps ads loaded, shows them on request and pays earned rewards.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class AdService;
struct AdConfiguration;
struct AdError;
struct AdInfo;
struct AdReward;

// One per launch: it survives scene loads, and a later copy (its scene opened again) removes its
// object and does nothing else. The screens reach it only through `instance`, and only while
// it exists; without the game's ad service it never becomes the instance, and the game runs without ads.
//
// One interstitial and one rewarded ad are kept loaded: each is reloaded when closed or when its
// display fails, and a failed load is retried after 2^min(6, n) game seconds, n counting the failures
// since the last successful load. The app-open ad is requested once per launch and never reloaded.
//
// A rewarded ad pays whatever reward key was asked for last (`currentRewardType`, never cleared),
// and only on the service's reward-received event: closing the ad grants nothing.
class HomeScreen : public Component {
public:
    static void Describe(ComponentTypeBuilder<HomeScreen>& type);

    static Ref<HomeScreen> instance;

    bool isBannerShowing = false;  // the banner is on screen
    bool isMRecShowing = false;    // the MREC is on screen, as far as requests through the broker go
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    std::string currentRewardType;  // the pending reward key; empty until the first rewarded offer

    void ShowRewardedAd(const std::string& val);
    void ShowInterstitial();
    void ShowMRecVisibility();
    void HideMRecVisibility();
    void ToggleMRecVisibility();
    // True leaves the banner shown, false hides it. Asked before the banner exists, the last
    // request is kept and honoured as soon as the banner has been created.
    void ToggleBannerVisibility(bool isTrue);

    // Reward steps: each pays its reward key's reward (see the dispatch table); none shows an ad.
    void ShowRewarded500CoinsAdNow();
    void ShowRewardedUnlockAllLevelsMode1AdNow();
    void ShowRewardedUnlockAllLevelsMode2AdNow();
    void ShowRewardedUnlockAllLevelsMode3AdNow();
    void ShowRewardedUnlockGunAdNow();
    void ShowRewardedUnlockAllGunsAdNow();
    void ShowRewardedGetDailyReward2AdNow();
    void ShowRewardedDoubleCoinsAdNow();
    void ShowRewardedSkipLevelAdNow();
    void ShowRewardedSkipPromoAdNow();
    void ShowRewardedCanStopFailReviveMode1AdNow();
    void ShowRewardedJeepDoubleCoinsAdNow();
    void ShowRewardedJeepSkipLevelAdNow();
    void ShowRewardedAdHeliDoubleCoinsAdNow();
    void ShowRewardedHeliSkipLevelAdNow();
    void ShowRewardedCanStopFailReviveMode3AdNow();
    void ShowRewardedAdUnlockWinGunAdNow();

    // Also the targets of the delayed retries.
    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowAdIfReady();

protected:
    void Start() override;

private:
    // Only the live broker talks to the service; a copy that removed itself, or a broker that found
    // no service, ignores every request (a scene control may still be bound to it).
    bool IsLive() const { return instance.Get() == this; }
    AdService& Ads();
    const AdConfiguration& Configuration();
    // A service handler that reaches this broker only while it exists.
    template <class... Args>
    auto Handler(void (HomeScreen::*method)(Args...));

    void OnSdkInitialized();
    void InitializeAppOpenAd();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeMRecAds();

    void OnInterstitialLoaded(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& adUnitId, const AdError& error);
    void OnInterstitialDisplayFailed(const AdInfo& info, const AdError& error);
    void OnInterstitialHidden(const AdInfo& info);
    void OnRewardedAdLoaded(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdLoadFailed(const std::string& adUnitId, const AdError& error);
    void OnRewardedAdDisplayFailed(const AdInfo& info, const AdError& error);
    void OnRewardedAdHidden(const AdInfo& info);
    void OnRewardedAdReceivedReward(const AdInfo& info, const AdReward& reward);
    void OnAppOpenLoaded(const std::string& adUnitId, const AdInfo& info);
    void ApplyBannerRequest(bool shown);

    bool bannerCreated = false;
    std::optional<bool> bannerRequestBeforeCreation;
};

}  // namespace tusk
