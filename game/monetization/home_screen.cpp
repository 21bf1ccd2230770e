// HomeScreen: start-up, the ad service's events, the ad requests of the screens and the reward dispatch.
#include "game/monetization/home_screen.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <fmt/format.h>

#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/monetization/ad_revenue_report.h"
#include "game/monetization/game_services.h"
#include "game/monetization/reward_callbacks.h"
#include "services/ads/ad_service.h"

namespace tusk {
namespace {

// Runs the game's ads: starts the ad service, subscribes to each format's events, serves the
// screens' requests and pays rewards. Start sets the instance and begins initialization;
// OnSdkInitialized then sets up the formats one by one. Interstitial and rewarded ads are kept in
// stock by their own events, which load the next ad after a dismissal or a failure. ShowRewardedAd
// stores the reward key, and the later reward event finds that key's row in the table here and
// runs its step. Requests from screens return at once unless IsLive() holds.
struct RewardRow {
    std::string_view key;
    std::string_view step;
    void (HomeScreen::*pay)();
};

// The one place where reward keys meet their callbacks. Keys compare exactly, letter case included.
constexpr std::array<RewardRow, 17> kRewards = {{
    {"500Coins", "ShowRewarded500CoinsAdNow", &HomeScreen::ShowRewarded500CoinsAdNow},
    {"UnlockAllLevelsMode1", "ShowRewardedUnlockAllLevelsMode1AdNow", &HomeScreen::ShowRewardedUnlockAllLevelsMode1AdNow},
    {"UnlockAllLevelsMode2", "ShowRewardedUnlockAllLevelsMode2AdNow", &HomeScreen::ShowRewardedUnlockAllLevelsMode2AdNow},
    {"UnlockAllLevelsMode3", "ShowRewardedUnlockAllLevelsMode3AdNow", &HomeScreen::ShowRewardedUnlockAllLevelsMode3AdNow},
    {"UnlockGun", "ShowRewardedUnlockGunAdNow", &HomeScreen::ShowRewardedUnlockGunAdNow},
    {"UnlockAllGuns", "ShowRewardedUnlockAllGunsAdNow", &HomeScreen::ShowRewardedUnlockAllGunsAdNow},
    {"GetDailyReward2", "ShowRewardedGetDailyReward2AdNow", &HomeScreen::ShowRewardedGetDailyReward2AdNow},
    {"DoubleCoins", "ShowRewardedDoubleCoinsAdNow", &HomeScreen::ShowRewardedDoubleCoinsAdNow},
    {"SkipLevel", "ShowRewardedSkipLevelAdNow", &HomeScreen::ShowRewardedSkipLevelAdNow},
    {"SkipPromo", "ShowRewardedSkipPromoAdNow", &HomeScreen::ShowRewardedSkipPromoAdNow},
    {"CanStopFailReviveMode1", "ShowRewardedCanStopFailReviveMode1AdNow",
     &HomeScreen::ShowRewardedCanStopFailReviveMode1AdNow},
    {"JeepDoubleCoins", "ShowRewardedJeepDoubleCoinsAdNow", &HomeScreen::ShowRewardedJeepDoubleCoinsAdNow},
    {"JeepSkipLevel", "ShowRewardedJeepSkipLevelAdNow", &HomeScreen::ShowRewardedJeepSkipLevelAdNow},
    {"HeliDoubleCoins", "ShowRewardedAdHeliDoubleCoinsAdNow", &HomeScreen::ShowRewardedAdHeliDoubleCoinsAdNow},
    {"ShowRewardedHeliSkipLevel", "ShowRewardedHeliSkipLevelAdNow", &HomeScreen::ShowRewardedHeliSkipLevelAdNow},
    {"CanStopFailReviveMode3", "ShowRewardedCanStopFailReviveMode3AdNow",
     &HomeScreen::ShowRewardedCanStopFailReviveMode3AdNow},
    {"AdUnlockWinGun", "ShowRewardedAdUnlockWinGunAdNow", &HomeScreen::ShowRewardedAdUnlockWinGunAdNow},
}};

// Caps the wait at 2 to the power of 6, which is 64 seconds.
constexpr int kMaxRetryExponent = 6;

// 2, 4, 8, 16, 32, then 64 game seconds for every later consecutive failure.
float RetryDelaySeconds(int consecutiveFailures) {
    // Callers raise their counter first, so the smallest input is 1: one failure waits 2 seconds,
    // three wait 8, nine wait 64. The cap also keeps the shift within int however long the
    // failures go on.
    return static_cast<float>(1 << std::min(kMaxRetryExponent, consecutiveFailures));
}

// A handler that only writes its line, whatever the event carries.
auto LogLine(std::string_view line) {
    // The lambda takes any arguments, so one helper fits events of different signatures. It keeps
    // only a view of the text, which must therefore outlive the subscription; string literals do.
    return [line](const auto&...) { log::Write(line); };
}

// The platform name is moved into the handler, which owns it, but the leading line stays a view
// and has to be a literal or equally long-lived.
auto RevenueReport(std::string_view leadingLine, std::string adPlatform) {
    return [leadingLine, adPlatform = std::move(adPlatform)](const AdInfo& info) {
        ReportAdRevenue(info, leadingLine, adPlatform);
    };
}

}  // namespace

// AdsAvailable and the forwarding functions in ad_requests.cpp test this reference, so while it is
// empty the screens go on without ads.
Ref<HomeScreen> HomeScreen::instance;

void HomeScreen::Describe(ComponentTypeBuilder<HomeScreen>& type) {
    type.Method("ShowRewardedAd", &HomeScreen::ShowRewardedAd)
        .Method("ShowInterstitial", &HomeScreen::ShowInterstitial)
        .Method("ShowMRecVisibility", &HomeScreen::ShowMRecVisibility)
        .Method("HideMRecVisibility", &HomeScreen::HideMRecVisibility)
        .Method("ToggleMRecVisibility", &HomeScreen::ToggleMRecVisibility)
        .Method("ToggleBannerVisibility", &HomeScreen::ToggleBannerVisibility)
        .Method("LoadInterstitial", &HomeScreen::LoadInterstitial)
        .Method("LoadRewardedAd", &HomeScreen::LoadRewardedAd)
        .Method("ShowAdIfReady", &HomeScreen::ShowAdIfReady);
    // Registers the reward steps from the dispatch table, so a new row becomes reachable by method
    // name and by reward key together.
    for (const RewardRow& row : kRewards) type.Method(std::string(row.step), row.pay);
}

// Requires that the services and their ad service exist, as it dereferences both untested. Start
// uses it only after checking for them.
AdService& HomeScreen::Ads() { return *GameServices::Of(GetEngine())->ads; }
const AdConfiguration& HomeScreen::Configuration() { return GameServices::Of(GetEngine())->configuration; }

template <class... Args>
auto HomeScreen::Handler(void (HomeScreen::*method)(Args...)) {
    // Holds a Ref instead of a bare this, because the service keeps the handler and may call it
    // after the broker is gone. The event is then dropped.
    return [self = Ref<HomeScreen>(this), method](Args... args) {
        if (HomeScreen* broker = self.Get()) (broker->*method)(args...);
    };
}

// Start-up

void HomeScreen::Start() {
    Engine& engine = GetEngine();
    engine.DontDestroyOnLoad(GetGameObject());
    // A copy from a scene opened again stops here, before it could subscribe or initialize the
    // service a second time.
    if (HomeScreen* live = instance.Get(); live && live != this) {
        engine.Destroy(&GetGameObject());
        return;
    }
    const GameServices* services = GameServices::Of(engine);
    // Returns before instance is set, so the absence of a service looks to the screens like the
    // absence of a broker.
    if (!services || !services->ads) {
        log::Write("No ad service: the game runs without ads");
        return;
    }
    instance = this;
    AdService& ads = Ads();
    // Subscribed before Initialize so that the completion event cannot be missed; the service key
    // is handed over before it too.
    ads.OnInitialized(Handler(&HomeScreen::OnSdkInitialized));
    ads.SetServiceKey(Configuration().serviceKey);
    ads.Initialize();
    // At once: its events are subscribed when the service is ready, and it is never asked for again.
    ads.Load(AdFormat::AppOpen, Configuration().appOpenAdUnitId);
}

// The formats are set up only from here, so each subscription and each ad view is made on an
// initialized service.
void HomeScreen::OnSdkInitialized() {
    log::Write("Ad service initialized");
    InitializeAppOpenAd();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    InitializeMRecAds();
}

void HomeScreen::InitializeAppOpenAd() {
    AdEvents events;
    events.loaded = Handler(&HomeScreen::OnAppOpenLoaded);
    // Only writes a line: unlike the interstitial and rewarded ads, the app-open ad is not tried
    // again. It uses nothing of the broker, so it needs no Handler.
    events.loadFailed = [](const std::string&, const AdError& error) {
        log::Write("App Open Ad Failed to Load with error: " + error.message);
    };
    // The empty leading line makes the report start directly with the "Ad revenue paid" line.
    events.revenuePaid = RevenueReport({}, Configuration().adPlatform);
    Ads().Subscribe(AdFormat::AppOpen, std::move(events));
}

void HomeScreen::InitializeInterstitialAds() {
    AdEvents events;
    events.loaded = Handler(&HomeScreen::OnInterstitialLoaded);
    events.loadFailed = Handler(&HomeScreen::OnInterstitialLoadFailed);
    events.displayFailed = Handler(&HomeScreen::OnInterstitialDisplayFailed);
    events.hidden = Handler(&HomeScreen::OnInterstitialHidden);
    events.revenuePaid = RevenueReport("Interstitial revenue paid", Configuration().adPlatform);
    Ads().Subscribe(AdFormat::Interstitial, std::move(events));
    // The first load follows the subscription, so its outcome finds the handlers in place. From
    // then on the events ask for each further load.
    LoadInterstitial();
}

void HomeScreen::InitializeRewardedAds() {
    AdEvents events;
    events.loaded = Handler(&HomeScreen::OnRewardedAdLoaded);
    events.loadFailed = Handler(&HomeScreen::OnRewardedAdLoadFailed);
    events.displayFailed = Handler(&HomeScreen::OnRewardedAdDisplayFailed);
    events.displayed = LogLine("Rewarded ad displayed");
    events.clicked = LogLine("Rewarded ad clicked");
    events.hidden = Handler(&HomeScreen::OnRewardedAdHidden);
    // Payment hangs on this event, not on displayed or hidden: an ad closed without a reward event
    // pays nothing.
    events.rewardReceived = Handler(&HomeScreen::OnRewardedAdReceivedReward);
    events.revenuePaid = RevenueReport("Rewarded ad revenue paid", Configuration().adPlatform);
    Ads().Subscribe(AdFormat::Rewarded, std::move(events));
    // Loads ahead of any request, so that the first ShowRewardedAd can find an ad ready.
    LoadRewardedAd();
}

void HomeScreen::InitializeBannerAds() {
    AdEvents events;
    events.loaded = LogLine("Banner ad loaded");
    events.loadFailed = [](const std::string&, const AdError& error) {
        log::Write(fmt::format("Banner ad failed to load with error code: {}", AdErrorCodeName(error.code)));
    };
    events.clicked = LogLine("Banner ad clicked");
    events.revenuePaid = RevenueReport("Banner ad revenue paid", Configuration().adPlatform);
    Ads().Subscribe(AdFormat::Banner, std::move(events));
    Ads().CreateAdView(AdFormat::Banner, Configuration().bannerAdUnitId, AdViewPosition::TopCenter);
    bannerCreated = true;
    // Carries out the last request made before the view existed. The optional tells "no request"
    // from a request to hide: a stored false still has a value and is applied.
    if (bannerRequestBeforeCreation) ApplyBannerRequest(*bannerRequestBeforeCreation);
    // The held request is used once; later calls go straight to ApplyBannerRequest.
    bannerRequestBeforeCreation.reset();
}

void HomeScreen::InitializeMRecAds() {
    AdEvents events;
    events.loaded = LogLine("MRec ad loaded");
    events.loadFailed = [](const std::string&, const AdError& error) {
        log::Write(fmt::format("MRec ad failed to load with error code: {}", AdErrorCodeName(error.code)));
    };
    events.clicked = LogLine("MRec ad clicked");
    events.revenuePaid = RevenueReport("MRec ad revenue paid", Configuration().adPlatform);
    Ads().Subscribe(AdFormat::MRec, std::move(events));
    Ads().CreateAdView(AdFormat::MRec, Configuration().mRecAdUnitId, AdViewPosition::BottomLeft);
}

// App-open ad

void HomeScreen::OnAppOpenLoaded(const std::string&, const AdInfo&) {
    log::Write("App Open Ad Loaded. Showing now...");
    // The app-open ad is shown as soon as it has loaded, without waiting for a screen to ask.
    ShowAdIfReady();
}

// Also registered by name, so it may be called at any time; the readiness test makes a call
// without a loaded ad do nothing.
void HomeScreen::ShowAdIfReady() {
    if (!IsLive()) return;
    const std::string& unit = Configuration().appOpenAdUnitId;
    if (Ads().IsReady(AdFormat::AppOpen, unit)) Ads().Show(AdFormat::AppOpen, unit);
}

// Interstitial

void HomeScreen::LoadInterstitial() {
    // Tested here as well because the call can arrive late, through a delayed Invoke, or by its
    // registered name.
    if (IsLive()) Ads().Load(AdFormat::Interstitial, Configuration().interstitialAdUnitId);
}

void HomeScreen::ShowInterstitial() {
    if (!IsLive()) return;
    const std::string& unit = Configuration().interstitialAdUnitId;
    // Without a ready ad the request is dropped and not remembered. No load is started here
    // either, as the interstitial's events already see to that.
    if (Ads().IsReady(AdFormat::Interstitial, unit)) Ads().Show(AdFormat::Interstitial, unit);
}

void HomeScreen::OnInterstitialLoaded(const std::string&, const AdInfo&) {
    log::Write("Interstitial loaded");
    // Ends the run of failures, so the next one waits 2 seconds again and not the longer delay
    // reached before.
    interstitialRetryAttempt = 0;
}

void HomeScreen::OnInterstitialLoadFailed(const std::string&, const AdError& error) {
    ++interstitialRetryAttempt;
    const float delay = RetryDelaySeconds(interstitialRetryAttempt);
    log::Write(fmt::format("Interstitial failed to load with error code: {}", AdErrorCodeName(error.code)));
    // The retry loads through the same method as the first attempt, so another failure comes back
    // here with a higher count and a longer delay.
    Invoke(&HomeScreen::LoadInterstitial, delay);
}

void HomeScreen::OnInterstitialDisplayFailed(const AdInfo&, const AdError& error) {
    log::Write(fmt::format("Interstitial failed to display with error code: {}", AdErrorCodeName(error.code)));
    // Since ShowInterstitial never loads, leaving this out would leave later requests without a
    // new ad after a failed display.
    LoadInterstitial();
}

void HomeScreen::OnInterstitialHidden(const AdInfo&) {
    log::Write("Interstitial dismissed");
    // Fetches the next ad once this one is closed, to have it ready by the next request.
    LoadInterstitial();
}

// Rewarded ad

void HomeScreen::LoadRewardedAd() {
    if (IsLive()) Ads().Load(AdFormat::Rewarded, Configuration().rewardedAdUnitId);
}

void HomeScreen::ShowRewardedAd(const std::string& val) {
    if (!IsLive()) return;
    // Replaces any earlier key, and does so even when no ad is ready. With "500Coins" followed by
    // "SkipLevel", a reward event arriving afterwards pays for "SkipLevel".
    currentRewardType = val;
    const std::string& unit = Configuration().rewardedAdUnitId;
    // When no ad is ready this only starts a load. The loaded event does not show the ad, so the
    // player has to ask again.
    if (Ads().IsReady(AdFormat::Rewarded, unit))
        Ads().Show(AdFormat::Rewarded, unit);
    else
        LoadRewardedAd();
}

void HomeScreen::OnRewardedAdLoaded(const std::string&, const AdInfo&) {
    log::Write("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void HomeScreen::OnRewardedAdLoadFailed(const std::string&, const AdError& error) {
    // Counted apart from the interstitial's failures, so trouble with one format does not lengthen
    // the other's wait.
    ++rewardedRetryAttempt;
    const float delay = RetryDelaySeconds(rewardedRetryAttempt);
    log::Write(fmt::format("Rewarded ad failed to load with error code: {}", AdErrorCodeName(error.code)));
    Invoke(&HomeScreen::LoadRewardedAd, delay);
}

void HomeScreen::OnRewardedAdDisplayFailed(const AdInfo&, const AdError& error) {
    log::Write(fmt::format("Rewarded ad failed to display with error code: {}", AdErrorCodeName(error.code)));
    // No reward step runs on this path; it only replaces the ad that could not be displayed.
    LoadRewardedAd();
}

void HomeScreen::OnRewardedAdHidden(const AdInfo&) {
    log::Write("Rewarded ad dismissed");
    // Leaves currentRewardType untouched, so the reward is still paid if its event arrives after
    // the dismissal.
    LoadRewardedAd();
}

// What is paid depends on the pending key alone, not on the service's reward record.
void HomeScreen::OnRewardedAdReceivedReward(const AdInfo&, const AdReward&) {
    log::Write("Rewarded ad received reward");
    // For "JeepSkipLevel" the search finds the row whose step is ShowRewardedJeepSkipLevelAdNow,
    // which runs AfterJeepSkip. The keys in the table are distinct, so the first match is the only
    // one.
    const auto row = std::find_if(kRewards.begin(), kRewards.end(),
                                  [this](const RewardRow& r) { return r.key == currentRewardType; });
    // An empty or unknown key matches no row and pays nothing, without a message.
    if (row != kRewards.end()) (this->*row->pay)();
}

// Banner and MREC

void HomeScreen::ToggleBannerVisibility(bool isTrue) {
    if (!IsLive()) return;
    if (!bannerCreated) {
        // Only the latest wish is kept: show followed by hide before creation leaves just the
        // hide.
        bannerRequestBeforeCreation = isTrue;
        return;
    }
    ApplyBannerRequest(isTrue);
}

void HomeScreen::ApplyBannerRequest(bool shown) {
    // Repeated requests for the current state stop here, so screens may ask freely without the
    // service being called each time.
    if (shown == isBannerShowing) return;
    if (shown)
        Ads().ShowAdView(Configuration().bannerAdUnitId);
    else
        Ads().HideAdView(Configuration().bannerAdUnitId);
    // Must follow each service call, as the test above relies on this flag and does not ask the
    // service.
    isBannerShowing = shown;
}

void HomeScreen::ShowMRecVisibility() {
    // The flag makes a second show do nothing, just as HideMRecVisibility ignores a hide while
    // nothing is showing.
    if (!IsLive() || isMRecShowing) return;
    Ads().ShowAdView(Configuration().mRecAdUnitId);
    isMRecShowing = true;
}

void HomeScreen::HideMRecVisibility() {
    if (!IsLive() || !isMRecShowing) return;
    Ads().HideAdView(Configuration().mRecAdUnitId);
    isMRecShowing = false;
}

// Shares isMRecShowing with the show and hide methods, so the three can be mixed. Unlike the
// banner's method of similar name it takes no wanted state and reverses the current one.
void HomeScreen::ToggleMRecVisibility() {
    if (!IsLive()) return;
    if (isMRecShowing)
        Ads().HideAdView(Configuration().mRecAdUnitId);
    else
        Ads().ShowAdView(Configuration().mRecAdUnitId);
    isMRecShowing = !isMRecShowing;
}

// Reward steps

void HomeScreen::ShowRewarded500CoinsAdNow() { reward_callback::AfterGetCoins(); }
// The steps take no arguments and read no broker state, so the key has done its work once the row
// is found. They are also registered by name, and a call that way runs the callback directly.
void HomeScreen::ShowRewardedUnlockAllLevelsMode1AdNow() { reward_callback::AfterUnlockAllLevelsMode1(); }
void HomeScreen::ShowRewardedUnlockAllLevelsMode2AdNow() { reward_callback::AfterUnlockAllLevelsMode2(); }
void HomeScreen::ShowRewardedUnlockAllLevelsMode3AdNow() { reward_callback::AfterUnlockAllLevelsMode3(); }
void HomeScreen::ShowRewardedUnlockGunAdNow() { reward_callback::AfterTryGun(); }
void HomeScreen::ShowRewardedUnlockAllGunsAdNow() { reward_callback::AfterUnlockAllGuns(); }
// The key "GetDailyReward2" ends here, in a callback with a different name, AfterClaimReward2.
void HomeScreen::ShowRewardedGetDailyReward2AdNow() { reward_callback::AfterClaimReward2(); }
void HomeScreen::ShowRewardedDoubleCoinsAdNow() { reward_callback::AfterDoubleCoins(); }
void HomeScreen::ShowRewardedSkipLevelAdNow() { reward_callback::AfterSkip(); }
void HomeScreen::ShowRewardedSkipPromoAdNow() { reward_callback::AfterSkipTimeline(); }
void HomeScreen::ShowRewardedCanStopFailReviveMode1AdNow() { reward_callback::AfterCanStopFailReviveMode1(); }
void HomeScreen::ShowRewardedJeepDoubleCoinsAdNow() { reward_callback::AfterJeepDoubleCoins(); }
void HomeScreen::ShowRewardedJeepSkipLevelAdNow() { reward_callback::AfterJeepSkip(); }
void HomeScreen::ShowRewardedAdHeliDoubleCoinsAdNow() { reward_callback::AfterHeliDoubleCoins(); }
// This step's key is "ShowRewardedHeliSkipLevel", not a short form like "JeepSkipLevel". Screens
// must pass it exactly so, and the analytics report lists helicopter skips under the same text.
void HomeScreen::ShowRewardedHeliSkipLevelAdNow() { reward_callback::AfterHeliSkip(); }
void HomeScreen::ShowRewardedCanStopFailReviveMode3AdNow() { reward_callback::AfterCanStopFailReviveMode3(); }
void HomeScreen::ShowRewardedAdUnlockWinGunAdNow() { reward_callback::AfterAdUnlockWinGun(); }

}  // namespace tusk
