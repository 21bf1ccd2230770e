// GunUnlock: the schedule, the overlay animation and the gun reward.
#include "game/mission/gun_unlock.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/store/progress_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_manager_runner.h"
#include "game/monetization/ad_requests.h"
#include "game/monetization/analytics_events.h"
#include "game/progress/progress_keys.h"

namespace tusk {
namespace {

constexpr int kStepsPerGun = 3;
constexpr int kLastScheduledCount = 14;  // 5 guns of 3 steps
constexpr int kFirstRewardGun = 2;       // slot k grants gun index k + 2
constexpr float kFillSeconds = 2;        // game time
constexpr float kFillByStep[kStepsPerGun] = {0.7f, 0.4f, 0.0f};

bool Scheduled(int count) { return count >= 0 && count <= kLastScheduledCount; }

// The pictures of the scene's controller: the hunting one if there is one, otherwise the jeep one.
struct GunPictures {
    const std::vector<Ref<GameObject>>& guns;
    const std::vector<Ref<GameObject>>& locks;
};

std::optional<GunPictures> FindGunPictures() {
    if (const GameManager* hunting = GameManager::instance.Get())
        return GunPictures{hunting->gunImages, hunting->gunLockImages};
    if (const GameManagerRunner* jeep = GameManagerRunner::Instance.Get())
        return GunPictures{jeep->gunImages, jeep->gunLockImages};
    return std::nullopt;
}

}  // namespace

Ref<GunUnlock> GunUnlock::instance;

void GunUnlock::Describe(ComponentTypeBuilder<GunUnlock>& type) {
    type.Field("adButton", &GunUnlock::adButton)
        .Field("noButton", &GunUnlock::noButton)
        .Field("continueButton", &GunUnlock::continueButton)
        .Field("percentageText", &GunUnlock::percentageText)
        .Method("AdUnlockWinGunM1", &GunUnlock::AdUnlockWinGunM1);
}

void GunUnlock::Awake() { instance = this; }

void GunUnlock::Start() {
    count = GameProgress(GetEngine()).GetInt(progress_key::kCount);
    CheckFunction();
}

// The win goes on with the scene's controller: the hunting one if there is one, otherwise the jeep one.
void GunUnlock::ContinueTheWin() {
    if (GameManager* hunting = GameManager::instance.Get()) {
        hunting->ContinueWin();
    } else if (GameManagerRunner* jeep = GameManagerRunner::Instance.Get()) {
        jeep->ContinueWinFunction();
    }
}

void GunUnlock::CheckFunction() {
    if (!Scheduled(count)) {
        ContinueTheWin();
        return;
    }
    const int slot = count / kStepsPerGun;
    if (const std::optional<GunPictures> pictures = FindGunPictures()) {
        SetActive(At(pictures->guns, slot), true);
        GameObject* lock = At(pictures->locks, slot).Get();
        if (lock) lock->SetActive(true);
        gunLockImage = lock ? lock->GetComponent<Image>() : nullptr;
    }
    StartFillTransition(kFillByStep[count % kStepsPerGun], kFillSeconds);
    // At once, not after the animation: leaving mid-way still counts the win.
    GameProgress(GetEngine()).SetInt(progress_key::kCount, count + 1);
}

void GunUnlock::StartFillTransition(float targetFill, float duration) {
    StartRoutine(FillTransition(targetFill, duration));
}

// Every step starts from a fully covered overlay. The last frame of the loop already shows the exact
// final share, so the end only places the buttons.
Routine GunUnlock::FillTransition(float targetFill, float duration) {
    float elapsed = 0;
    if (Image* overlay = gunLockImage.Get()) overlay->SetFillAmount(1);
    while (elapsed < duration) {
        elapsed += GetEngine().time.deltaTime;
        const float fill = 1 + std::clamp(elapsed / duration, 0.0f, 1.0f) * (targetFill - 1);
        if (Image* overlay = gunLockImage.Get()) overlay->SetFillAmount(fill);
        // nearbyint rounds a tie to the even neighbour.
        const int percent = static_cast<int>(std::nearbyint((1 - fill) * 100));
        if (Text* text = percentageText.Get()) text->SetText(std::to_string(percent) + "%");
        co_await NextFrame{};
    }
    if (Image* overlay = gunLockImage.Get()) overlay->SetFillAmount(targetFill);
    if (targetFill == 0) {
        SetActive(noButton, true);
        SetActive(adButton, true);
    } else {
        SetActive(continueButton, true);
    }
}

// The broker calls AfterAdUnlockWinGun once the ad is earned; without a broker the button does nothing.
void GunUnlock::AdUnlockWinGunM1() { ShowRewardedAd("AdUnlockWinGun"); }

// The reward selects the gun for the next mission; it does not make it owned in the gun carousel.
void GunUnlock::AfterAdUnlockWinGun() {
    LogAnalyticsEvent("RewardedUnlockWinGun");
    if (Scheduled(count))
        GameProgress(GetEngine()).SetInt(progress_key::kSelectedWeapon, count / kStepsPerGun + kFirstRewardGun);
    ContinueTheWin();
}

}  // namespace tusk
