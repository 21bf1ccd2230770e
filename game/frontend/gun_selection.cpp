// GunSelection: stepping through the guns, buying, and the rewarded gun offers.
#include "game/frontend/gun_selection.h"

#include <string>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frontend/main_menu_script.h"
#include "game/monetization/ad_requests.h"
#include "game/monetization/analytics_events.h"
#include "game/progress/progress_keys.h"

namespace tusk {
namespace {

// Runs the gun carousel over the progress store, which keeps the selection, the ownership and the
// ad count, while currentPanelIndex is the gun on show. Start repairs the stored values and draws;
// the arrows move the index and redraw everything through Refresh. A purchase or a reward changes
// ownership but not the gun on show, so it redraws through UpdateUIState alone. The ad buttons
// only ask for an ad: the guns are granted later, in the two After callbacks.
constexpr int kFirstGun = kFreeGunIndex;
constexpr int kUnlockAllGunsAds = 2;    // rewarded ads needed to own every gun

void SetInteractable(const Ref<Button>& button, bool on) {
    if (Button* b = button.Get()) b->interactable = on;
}

}  // namespace

Ref<GunSelection> GunSelection::instance;

void GunSelection::Describe(ComponentTypeBuilder<GunSelection>& type) {
    type.Field("SniperPanels", &GunSelection::SniperPanels)
        .Field("specificationPanels", &GunSelection::specificationPanels)
        .Field("currentPanelIndex", &GunSelection::currentPanelIndex)
        .Field("leftButton", &GunSelection::leftButton)
        .Field("rightButton", &GunSelection::rightButton)
        .Field("selectButton", &GunSelection::selectButton)
        .Field("buyButton", &GunSelection::buyButton)
        .Field("coinsCost", &GunSelection::coinsCost)
        .Field("lockButton", &GunSelection::lockButton)
        .Field("tryButton", &GunSelection::tryButton)
        .Field("priceText", &GunSelection::priceText)
        .Field("gunsCost", &GunSelection::gunsCost)
        .Field("unlockLeftText", &GunSelection::unlockLeftText)
        .Field("unlockButton", &GunSelection::unlockButton)
        .Method("OnLeftButtonClicked", &GunSelection::OnLeftButtonClicked)
        .Method("OnRightButtonClicked", &GunSelection::OnRightButtonClicked)
        .Method("SelectGun", &GunSelection::SelectGun)
        .Method("BuyGun", &GunSelection::BuyGun)
        .Method("TryGun", &GunSelection::TryGun)
        .Method("UnlockAllGuns", &GunSelection::UnlockAllGuns);
}

ProgressStore& GunSelection::Progress() { return GameProgress(GetEngine()); }

// Ownership is read from the store at each call, so a gun bought or won counts as soon as its key
// is written.
bool GunSelection::Owned(int gunIndex) { return Progress().GetInt(GunUnlockedKey(gunIndex)) == 1; }

void GunSelection::Start() {
    instance = this;
    ProgressStore& store = Progress();
    // A negative value has no panel, just like one past the last gun; gun 0 has one and stays.
    const int stored = store.GetInt(progress_key::kSelectedWeapon);
    // With 6 panels the valid indices are 0 to 5, so a stored 6 or -1 falls back to kFirstGun. The
    // key test covers a first run, when nothing has been chosen yet.
    if (!store.HasKey(progress_key::kSelectedWeapon) || stored >= PanelCount() || stored < 0)
        store.SetInt(progress_key::kSelectedWeapon, kFirstGun);
    // Written only while the key is missing; without it the free gun would be shown as locked on a
    // first run, because Owned accepts nothing but a stored 1.
    if (!store.HasKey(GunUnlockedKey(kFirstGun))) store.SetInt(GunUnlockedKey(kFirstGun), 1);
    // Read back from the store to pick up the repair above; this replaces the index set in the
    // scene.
    currentPanelIndex = store.GetInt(progress_key::kSelectedWeapon);
    Refresh();
}

void GunSelection::Refresh() {
    UpdatePanelVisibility();
    UpdateButtonInteractability();
    UpdateUIState();
}

void GunSelection::OnLeftButtonClicked() {
    // Also holds for index 0, which Start lets through from the store: there is no step left from
    // it.
    if (currentPanelIndex <= kFirstGun) return;
    --currentPanelIndex;
    Refresh();
}

void GunSelection::OnRightButtonClicked() {
    // With 6 panels the last index is 5. With no panels the limit is -1, so the index does not
    // move either.
    if (currentPanelIndex >= PanelCount() - 1) return;
    ++currentPanelIndex;
    Refresh();
}

// The gun on show is already the stored selection, so the button has nothing to add but a redraw,
// which stores the same index again.
void GunSelection::SelectGun() { Refresh(); }

void GunSelection::UpdatePanelVisibility() {
    for (int j = 0; j < PanelCount(); ++j) {
        const auto index = static_cast<size_t>(j);
        SetActive(SniperPanels[index], j == currentPanelIndex);
        SetActive(At(specificationPanels, j), j == currentPanelIndex);
    }
    // Browsing alone selects: the gun on show is the one carried into the next mission.
    Progress().SetInt(progress_key::kSelectedWeapon, currentPanelIndex);
}

void GunSelection::UpdateButtonInteractability() {
    SetInteractable(leftButton, currentPanelIndex > kFirstGun);
    SetInteractable(rightButton, currentPanelIndex < PanelCount() - 1);
}

void GunSelection::UpdateUIState() {
    const bool owned = Owned(currentPanelIndex);
    SetActive(selectButton, owned);
    // These offers are the exact opposite of the select button: an owned gun hides them all, any
    // other gun shows them all.
    for (const Ref<GameObject>* offer : {&buyButton, &tryButton, &coinsCost, &lockButton, &unlockButton})
        SetActive(*offer, !owned);
    // The price list is sized separately from the panels, so the index is checked against it
    // before the read.
    if (!owned && currentPanelIndex >= 0 && currentPanelIndex < static_cast<int>(gunsCost.size())) {
        if (Text* price = priceText.Get()) price->SetText(std::to_string(gunsCost[static_cast<size_t>(currentPanelIndex)]));
    }
    // After one rewarded ad this reads "1 / 2".
    if (Text* left = unlockLeftText.Get())
        left->SetText(std::to_string(Progress().GetInt(progress_key::kUnlockAllGunsAd)) + " / " +
                      std::to_string(kUnlockAllGunsAds));
}

void GunSelection::BuyGun() {
    // A gun without a price cannot be bought: the method ends before any coins are touched.
    if (currentPanelIndex < 0 || currentPanelIndex >= static_cast<int>(gunsCost.size())) return;
    ProgressStore& store = Progress();
    const int coins = store.GetInt(progress_key::kTotalCoins);
    const int price = gunsCost[static_cast<size_t>(currentPanelIndex)];
    // A balance equal to the price is enough: 500 coins buy a gun of 500 and leave 0, while 499
    // change nothing.
    if (coins < price) {
        log::Write("Not enough coins!");
        return;
    }
    store.SetInt(progress_key::kTotalCoins, coins - price);
    // Must be stored before UpdateUIState, which reads ownership back to swap the offers for the
    // select button.
    store.SetInt(GunUnlockedKey(currentPanelIndex), 1);
    UpdateUIState();
    // The balance on the menu follows the purchase at once.
    if (MainMenuScript* menu = MainMenuScript::instance.Get()) menu->UpdateCoins();
}

void GunSelection::TryGun() { ShowRewardedAd("UnlockGun"); }
void GunSelection::UnlockAllGuns() { ShowRewardedAd("UnlockAllGuns"); }

void GunSelection::AfterTryGun() {
    LogAnalyticsEvent("RewardedTryGun_" + std::to_string(currentPanelIndex));
    // The same key a purchase writes, so the gun won by an ad stays owned; no coins move.
    Progress().SetInt(GunUnlockedKey(currentPanelIndex), 1);
    UpdateUIState();
}

void GunSelection::AfterUnlockAllGuns() {
    ProgressStore& store = Progress();
    const int collected = store.GetInt(progress_key::kUnlockAllGunsAd) + 1;
    // Stored at every ad, so progress carries over between visits: the first ad stores 1 and
    // unlocks nothing, the second stores 2 and unlocks the guns.
    store.SetInt(progress_key::kUnlockAllGunsAd, collected);
    if (collected >= kUnlockAllGunsAds) {
        LogAnalyticsEvent("RewardedUnlockAllGuns");
        for (int j = kFirstGun; j < PanelCount(); ++j) store.SetInt(GunUnlockedKey(j), 1);
    }
    UpdateUIState();
}

}  // namespace tusk
