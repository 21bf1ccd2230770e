// DailyReward: the claim rule over the calendar clock, the tiles, the countdown and the two payments.
#include "game/frontend/daily_reward.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/main_menu_script.h"
#include "game/monetization/ad_requests.h"
#include "game/monetization/game_services.h"
#include "game/progress/progress_keys.h"
#include "services/clock/utc_calendar.h"

namespace tusk {
namespace {

constexpr const char* kReadyText = "Reward Ready!";
constexpr float kDimmedOpacity = 0.5f;  // days still ahead in the cycle

// "07:05:09": whole hours (more than 23 only while a set-back clock waits), minutes and seconds.
std::string CountdownText(double remainingSeconds) {
    const auto total = static_cast<long long>(std::max(0.0, std::floor(remainingSeconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

}  // namespace

Ref<DailyReward> DailyReward::instance;

void DailyReward::Describe(ComponentTypeBuilder<DailyReward>& type) {
    type.Field("dayRewards", &DailyReward::dayRewards)
        .Field("coinsPerDay", &DailyReward::coinsPerDay)
        .Field("timerText", &DailyReward::timerText)
        .Field("dailyReward", &DailyReward::dailyReward)
        .Field("dailyRewardPanel", &DailyReward::dailyRewardPanel)
        .Field("dailyRewardMPanel", &DailyReward::dailyRewardMPanel)
        .Field("claim", &DailyReward::claim)
        .Method("ClaimReward", &DailyReward::ClaimReward)
        .Method("ClaimReward2", &DailyReward::ClaimReward2);
}

ProgressStore& DailyReward::Progress() { return GameProgress(GetEngine()); }

double DailyReward::NowUtcSeconds() { return GameUtcClock(GetEngine()).NowUtcSeconds(); }

void DailyReward::Awake() { instance = this; }

void DailyReward::Start() {
    currentDay = Progress().GetInt(progress_key::kCurrentDay);
    // A day outside the cycle (the scene lost tiles, or the store was edited) would lock the reward for
    // good, since only a claim moves the day on: the cycle starts over instead.
    if (currentDay < 0 || currentDay >= CycleLength()) {
        if (currentDay != 0) log::Write("Daily reward: day " + std::to_string(currentDay) + " is not in the cycle; starting it over");
        currentDay = 0;
    }
    CheckClaimStatus();
    UpdateRewardsUI();
    UpdateTimerUI();
    SetActive(dailyRewardMPanel, Progress().GetInt(progress_key::kCanShow) == 1);
}

void DailyReward::Update() {
    if (!canClaim) UpdateTimerUI();
}

void DailyReward::CheckClaimStatus() {
    const long long today = UtcDayNumber(NowUtcSeconds());
    const std::optional<long long> lastPaid = ParseUtcDate(Progress().GetString(progress_key::kLastClaimDate));
    if (!lastPaid || today > *lastPaid) {
        canClaim = true;
        if (Button* button = claim.Get()) button->interactable = true;
        Progress().SetInt(progress_key::kCanShow, 1);
    } else {
        canClaim = false;
        Progress().SetInt(progress_key::kCanShow, 0);
    }
}

void DailyReward::UpdateRewardsUI() {
    for (int day = 0; day < CycleLength(); ++day) {
        GameObject* tile = At(dayRewards, day).Get();
        Image* image = tile ? tile->GetComponent<Image>() : nullptr;
        if (!image) continue;
        image->color.a = day <= currentDay ? 1.0f : kDimmedOpacity;
    }
}

double DailyReward::NextClaimUtcSeconds() {
    const std::optional<long long> lastPaid = ParseUtcDate(Progress().GetString(progress_key::kLastClaimDate));
    return static_cast<double>(lastPaid.value_or(UtcDayNumber(NowUtcSeconds())) + 1) * kSecondsPerDay;
}

void DailyReward::UpdateTimerUI() {
    if (!canClaim) {
        const double remaining = NextClaimUtcSeconds() - NowUtcSeconds();
        // Midnight passed with the menu open: the new day's reward is ready now, not at the next visit.
        if (remaining <= 0) CheckClaimStatus();
        if (!canClaim) {
            if (Text* text = timerText.Get()) text->SetText(CountdownText(remaining));
            return;
        }
        UpdateRewardsUI();
    }
    if (Text* text = timerText.Get()) text->SetText(kReadyText);
    if (Button* button = claim.Get()) button->interactable = true;
    if (Text* amount = dailyReward.Get()) amount->SetText(std::to_string(CoinsOf(currentDay).value_or(0)));
}

std::optional<int> DailyReward::CoinsOf(int day) const {
    if (day < 0 || day >= static_cast<int>(coinsPerDay.size())) return std::nullopt;
    return coinsPerDay[static_cast<size_t>(day)];
}

void DailyReward::Pay(int coins) {
    AddCoins(Progress(), coins);
    if (MainMenuScript* menu = MainMenuScript::instance.Get()) menu->UpdateCoins();
}

void DailyReward::ClaimReward() {
    if (!canClaim || currentDay >= CycleLength()) return;
    const std::optional<int> coins = CoinsOf(currentDay);
    if (!coins) {
        log::Write("Daily reward: the scene gives no coins for day " + std::to_string(currentDay + 1));
        return;
    }
    coinsToAdd = *coins;
    Pay(coinsToAdd);
    currentDay = currentDay + 1 == CycleLength() ? 0 : currentDay + 1;
    Progress().SetInt(progress_key::kCurrentDay, currentDay);
    Progress().SetString(progress_key::kLastClaimDate, UtcDateText(UtcDayNumber(NowUtcSeconds())));
    canClaim = false;
    if (Button* button = claim.Get()) button->interactable = false;
    // Nothing waits any more: the notice would point the player to a gift already taken.
    SetActive(dailyRewardMPanel, false);
    UpdateRewardsUI();
}

void DailyReward::ClaimReward2() { ShowRewardedAd("GetDailyReward2"); }

void DailyReward::AfterClaimReward2() {
    // The claim is repeated once: a second rewarded ad in the same visit finds nothing left to repeat.
    Pay(coinsToAdd);
    coinsToAdd = 0;
    SetActive(dailyRewardPanel, false);
}

}  // namespace tusk
