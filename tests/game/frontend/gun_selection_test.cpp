// The gun carousel: first run, stored selections, stepping, buying and the two rewarded offers.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frontend/gun_selection.h"
#include "game/frontend/main_menu_script.h"
#include "tests/game/frontend/menu_world.h"

namespace tusk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Builds a carousel of seven guns and checks what it shows against what it stores. The selected
// gun, the ownership of a gun and the coins live in the key-value store, which a test fills before
// opening the menu, since the selection is read at start-up. Stepping changes the gun on show and
// stores it as selected at once, owned or not. Buying and the two rewards then write ownership and
// switch the buttons from the offer look to the owned look.
constexpr int kGuns = 7;

class GunSelectionTest : public MenuWorld {
protected:
    // The carousel with seven guns priced 100 × index, and the menu's coin text beside it.
    void OpenCarousel() {
        Open("MainMenu", 1, [this](Scene& scene) { Build(scene); });
        Frames(1);
    }

    GunSelection& Carousel() { return *GunSelection::instance.Get(); }
    // Returns the index of the active gun panel, or -1 when none is active; with several active it
    // would give the last. On the way it checks that each gun's statistics panel is on exactly
    // when its gun panel is.
    int Shown() {
        int shown = -1;
        for (int j = 0; j < kGuns; ++j) {
            const bool on = Carousel().SniperPanels[static_cast<size_t>(j)].Get()->ActiveSelf();
            EXPECT_EQ(Carousel().specificationPanels[static_cast<size_t>(j)].Get()->ActiveSelf(), on);
            if (on) shown = j;
        }
        return shown;
    }
    bool On(const Ref<GameObject>& object) { return object.Get()->ActiveSelf(); }
    // The owned look (select) or the offer look (buy, try, price, lock, unlock-all), checked as a whole.
    bool ShowsOwned() {
        const GunSelection& c = Carousel();
        // The buy button serves as the reference: the other four offer parts must agree with it
        // and the select button must be its opposite, so a mixed look fails here whatever the
        // caller expects.
        const bool offers = On(c.buyButton);
        for (const Ref<GameObject>* part : {&c.tryButton, &c.coinsCost, &c.lockButton, &c.unlockButton})
            EXPECT_EQ(On(*part), offers);
        EXPECT_NE(On(c.selectButton), offers);
        return !offers;
    }
    void StepRight(int times) {
        // Steps beyond the last gun are allowed and leave the carousel where it is.
        for (int i = 0; i < times; ++i) Carousel().OnRightButtonClicked();
    }

    Text* menuCoins = nullptr;

private:
    void Build(Scene& scene) {
        auto& menu = *Make(scene, "Menu").AddComponent<MainMenuScript>();
        menuCoins = &MakeText(scene, "Coins");
        menu.coinsText = menuCoins;
        auto& carousel = *Make(scene, "Carousel").AddComponent<GunSelection>();
        for (int j = 0; j < kGuns; ++j) {
            carousel.SniperPanels.emplace_back(&Make(scene, "Gun " + std::to_string(j)));
            carousel.specificationPanels.emplace_back(&Make(scene, "Stats " + std::to_string(j)));
            carousel.gunsCost.push_back(100 * j);
        }
        carousel.leftButton = &MakeButton(scene, "Left");
        carousel.rightButton = &MakeButton(scene, "Right");
        // Six separate objects share one name, so they can be told apart through the carousel's
        // references and not by a lookup.
        for (Ref<GameObject>* part : {&carousel.selectButton, &carousel.buyButton, &carousel.coinsCost,
                                      &carousel.lockButton, &carousel.tryButton, &carousel.unlockButton})
            *part = &Make(scene, "Part");
        carousel.priceText = &MakeText(scene, "Price");
        carousel.unlockLeftText = &MakeText(scene, "Unlock Left");
    }
};

TEST_F(GunSelectionTest, FirstRun_ShowsTheFreeGunOwnedAndStoresIt) {
    OpenCarousel();
    // The carousel starts at gun 1, which is owned without a purchase. It is also the left end for
    // the arrows, so the left button is disabled.
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(ShowsOwned());
    EXPECT_FALSE(Carousel().leftButton.Get()->interactable);
    EXPECT_TRUE(Carousel().rightButton.Get()->interactable);
    EXPECT_EQ(store.GetInt("SelectedWeapon"), 1);
    EXPECT_EQ(store.GetInt("GunUnlocked_1"), 1);
    EXPECT_EQ(Carousel().unlockLeftText.Get()->text, "0 / 2");
}

struct StoredSelection {
    int stored;
    int shown;
};

// Joins the carousel fixture with the parameter interface, so one test body can run once for each
// stored value.
class StoredSelectionTest : public GunSelectionTest, public ::testing::WithParamInterface<StoredSelection> {};

TEST_P(StoredSelectionTest, StartUp_KeepsAUsableSelectionAndReplacesOthersWithTheFreeGun) {
    // Written before the menu opens, because the carousel reads the selection as it starts.
    store.SetInt("SelectedWeapon", GetParam().stored);
    OpenCarousel();
    EXPECT_EQ(Shown(), GetParam().shown);
    // The replacement is stored too: after a start with 7 the store holds 1, so the invalid value
    // does not come back at the next start.
    EXPECT_EQ(store.GetInt("SelectedWeapon"), GetParam().shown);
}

// Gun 0 has a panel though the arrows never reach it; a negative value has none.
INSTANTIATE_TEST_SUITE_P(Values, StoredSelectionTest,
                         ::testing::Values(StoredSelection{3, 3}, StoredSelection{6, 6}, StoredSelection{7, 1},
                                           StoredSelection{12, 1}, StoredSelection{0, 0}, StoredSelection{-4, 1}));

TEST_F(GunSelectionTest, Stepping_StopsAtTheEndsAndSelectsWhateverIsShown) {
    OpenCarousel();
    // A step left from gun 1 has no effect, although gun 0 has a panel.
    Carousel().OnLeftButtonClicked();
    EXPECT_EQ(Shown(), 1);
    StepRight(1);
    EXPECT_EQ(Shown(), 2);
    // Gun 2 is not owned, and yet it is stored as selected as soon as it is shown.
    EXPECT_EQ(store.GetInt("SelectedWeapon"), 2);
    EXPECT_FALSE(ShowsOwned());
    EXPECT_EQ(Carousel().priceText.Get()->text, "200");
    // Ten steps from gun 2 would lead to 12; the carousel stops at 6, the last index.
    StepRight(10);
    EXPECT_EQ(Shown(), 6);
    EXPECT_FALSE(Carousel().rightButton.Get()->interactable);
    EXPECT_TRUE(Carousel().leftButton.Get()->interactable);
    EXPECT_EQ(store.GetInt("SelectedWeapon"), 6);
}

TEST_F(GunSelectionTest, Buying_WithTheExactPriceOwnsTheGunAndRefreshesTheMenuCoins) {
    store.SetInt("TotalCoins", 300);
    OpenCarousel();
    // Two steps from gun 1 lead to gun 3, whose price of 300 equals the coins held. The purchase
    // must accept equality and leave 0.
    StepRight(2);
    log::TakeRecent();
    Carousel().BuyGun();
    EXPECT_EQ(store.GetInt("TotalCoins"), 0);
    EXPECT_EQ(store.GetInt("GunUnlocked_3"), 1);
    EXPECT_TRUE(ShowsOwned());
    EXPECT_EQ(menuCoins->text, "0");
    // A purchase with coins sends no analytics event, unlike the two rewards further down.
    EXPECT_THAT(log::TakeRecent(), Not(HasSubstr("Analytics event")));
}

TEST_F(GunSelectionTest, Buying_OneCoinShortChangesNothingButTheLog) {
    store.SetInt("TotalCoins", 399);
    OpenCarousel();
    // Three steps lead to gun 4 at 400, one more than the 399 coins held.
    StepRight(3);
    log::TakeRecent();
    Carousel().BuyGun();
    EXPECT_THAT(log::TakeRecent(), HasSubstr("Not enough coins!"));
    EXPECT_EQ(store.GetInt("TotalCoins"), 399);
    // Asks for the key and not its value, because a missing key and a stored 0 may read the same
    // through GetInt.
    EXPECT_FALSE(store.HasKey("GunUnlocked_4"));
    EXPECT_FALSE(ShowsOwned());
}

TEST_F(GunSelectionTest, OwnershipOtherThanOne_CountsAsNotOwned) {
    // Ownership is the exact value 1; a 2 is not taken as true merely for being non-zero.
    store.SetInt("GunUnlocked_2", 2);
    OpenCarousel();
    StepRight(1);
    EXPECT_FALSE(ShowsOwned());
}

TEST_F(GunSelectionTest, TryGunReward_OwnsTheGunOnShow) {
    OpenCarousel();
    StepRight(2);
    log::TakeRecent();
    Carousel().AfterTryGun();
    // The event name ends in the index of the gun on show. No coins were stored for this test, so
    // the ownership comes from the reward alone.
    EXPECT_THAT(log::TakeRecent(), HasSubstr("Analytics event: RewardedTryGun_3"));
    EXPECT_EQ(store.GetInt("GunUnlocked_3"), 1);
    EXPECT_TRUE(ShowsOwned());
}

TEST_F(GunSelectionTest, UnlockAllGuns_NeedsTwoRewardsAndThenOwnsEveryOfferedGun) {
    OpenCarousel();
    // Moves to gun 2, which is not owned, so the owned look at the end proves that the display was
    // refreshed as well as the store.
    StepRight(1);
    log::TakeRecent();
    Carousel().AfterUnlockAllGuns();
    EXPECT_EQ(Carousel().unlockLeftText.Get()->text, "1 / 2");
    // The first of the two rewards only moves the counter: no gun is unlocked yet and no event is
    // sent.
    EXPECT_FALSE(store.HasKey("GunUnlocked_2"));
    EXPECT_THAT(log::TakeRecent(), Not(HasSubstr("RewardedUnlockAllGuns")));

    Carousel().AfterUnlockAllGuns();
    EXPECT_EQ(Carousel().unlockLeftText.Get()->text, "2 / 2");
    EXPECT_THAT(log::TakeRecent(), HasSubstr("Analytics event: RewardedUnlockAllGuns"));
    // Starts at 1 because gun 0 is not offered by the arrows; the check after the loop confirms
    // that no ownership is written for it.
    for (int j = 1; j < kGuns; ++j) EXPECT_EQ(store.GetInt("GunUnlocked_" + std::to_string(j)), 1) << j;
    EXPECT_FALSE(store.HasKey("GunUnlocked_0"));
    EXPECT_TRUE(ShowsOwned());
}

}  // namespace
}  // namespace tusk::test
