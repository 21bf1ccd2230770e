// Tests for the weapon manager (first gun, select routine, scope and reticles) and the ammunition read-out.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "kit/weapons/ammo_readout.h"
#include "tests/kit/kit_world.h"

namespace tusk::test {
namespace {

// Drives a four-gun manager through its start, weapon switches and scoping, and then the read-out
// that shows the current gun's rounds. Guns, camera, reticles and texts are wired up before the
// first frame, because the manager starts in that frame. After that, a test gives an order and
// runs enough time for it to finish: a switch lowers the old gun, changes the index and raises the
// new gun. The read-out tests reuse the same fixture and add two texts and a hook that records
// what it sees.
class WeaponManagerTest : public KitWorld {
protected:
    // Lowering and raising take a quarter of a second each, so a whole switch lasts half a second.
    WeaponManagerTest() : manager(GunHolder(4)) { manager.lowerSeconds = manager.raiseSeconds = 0.25f; }

    bool Shown(int index) { return manager.weapons[static_cast<size_t>(index)]->ActiveSelf(); }

    WeaponManager& manager;
};

TEST_F(WeaponManagerTest, Start_ShowsOnlyTheFirstWeapon_ChosenByTheStartupStep) {
    // Startup listeners run before the first gun is picked, so the index set here is the one used.
    manager.onStartup.AddListener([this] { manager.firstWeaponIndex = 3; });
    Frames(1);
    EXPECT_EQ(manager.CurrentWeaponIndex(), 3);
    EXPECT_EQ(manager.CurrentWeapon(), &GunOf(manager, 3));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(i), i == 3) << "gun " << i;
}

TEST_F(WeaponManagerTest, Start_WithAFirstIndexOutsideTheOrder_LogsAndHoldsNoGun) {
    // Four guns have the indices 0 to 3, so 7 names none of them.
    manager.firstWeaponIndex = 7;
    Frames(1);
    EXPECT_EQ(manager.CurrentWeapon(), nullptr);
    EXPECT_FALSE(manager.Fire());
    EXPECT_NE(log::TakeRecent().find("first weapon 7"), std::string::npos);
}

TEST_F(WeaponManagerTest, Select_LowersSwitchesAndRaises_AndBlocksFireMeanwhile) {
    Frames(1);
    manager.SelectWeapon(2);
    EXPECT_TRUE(manager.IsSwitching());
    EXPECT_EQ(manager.CurrentWeaponIndex(), 0) << "the old gun goes down first";
    EXPECT_FALSE(manager.Fire());
    // Ten frames of a sixtieth are 0.17 s, two thirds of the way through the lowering.
    Frames(10);
    EXPECT_GT(GunOf(manager, 0).Holster(), 0.5f);
    manager.SelectWeapon(3);  // ignored: a switch is running
    // Now 0.47 s into the switch: past the change of guns at 0.25 s, but short of the end at 0.5
    // s.
    Seconds(0.3);
    EXPECT_EQ(manager.CurrentWeaponIndex(), 2);
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(manager.IsSwitching()) << "still raising";
    Seconds(0.3);
    EXPECT_FALSE(manager.IsSwitching());
    EXPECT_FLOAT_EQ(GunOf(manager, 2).Holster(), 0);
    EXPECT_TRUE(manager.Fire());
}

TEST_F(WeaponManagerTest, SelectNext_WrapsToTheFirstGun) {
    manager.firstWeaponIndex = 3;
    Frames(1);
    manager.SelectNextWeapon();
    // Longer than a whole switch, so the new gun is up and ready.
    Seconds(1);
    EXPECT_EQ(manager.CurrentWeaponIndex(), 0);
}

TEST_F(WeaponManagerTest, Scope_NarrowsTheView_OnlyForScopedGuns_AndDropsOnReload) {
    auto* camera = Spawn("Camera", {0, 1.5f, 0}).AddComponent<Camera>();
    // Half of this is 30 degrees, with a tangent of 0.577. A zoom of 4 brings that to 0.144, or
    // 8.2 degrees, so the scoped view is about 16.4 degrees wide.
    camera->fieldOfView = 60;
    manager.aimCamera = camera;
    GunOf(manager, 1).scopeZoom = 4;
    Frames(1);
    manager.SetScoped(true);
    EXPECT_FALSE(manager.IsScoped()) << "gun 0 has no scope";
    manager.SelectWeapon(1);
    Seconds(1);
    manager.SetScoped(true);
    EXPECT_TRUE(manager.IsScoped());
    // A true 4x: the tangent of the half-view shrinks four times (not the angle: that would be 15).
    EXPECT_NEAR(std::tan(glm::radians(camera->fieldOfView) / 2), std::tan(glm::radians(30.0f)) / 4, 1e-5);
    // A reload is refused on a full magazine, so rounds must be missing for it to start and drop
    // the scope.
    GunOf(manager, 1).magazineCount = 1;
    manager.Reload();
    EXPECT_FALSE(manager.IsScoped());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(WeaponManagerTest, Scope_ShowsItsOwnReticle_InPlaceOfTheCrosshair) {
    GameObject& cross = Spawn("Crosshair", {0, 0, 0});
    GameObject& overlay = Spawn("Overlay", {0, 0, 0});
    std::vector<GameObject*> reticles;
    for (const char* name : {"Duplex", "Dot", "Mil-Dot"}) {
        reticles.push_back(&Spawn(name, {0, 0, 0}));
        // A gun's scopeReticle is an index into this list, so the order of the names matters.
        manager.scopeReticles.emplace_back(reticles.back());
    }
    manager.crosshair = &cross;
    manager.scopeOverlay = &overlay;
    struct Scope { int gun; bool overlay; int reticle; };
    // The overlay and the reticle are set separately: both together, a reticle without the
    // overlay, and the overlay with -1 for no reticle.
    const Scope scopes[] = {{1, true, 2}, {2, false, 1}, {3, true, -1}};
    for (const Scope& scope : scopes) {
        Weapon& gun = GunOf(manager, scope.gun);
        gun.scopeZoom = 3;
        gun.scopeOverlay = scope.overlay;
        gun.scopeReticle = scope.reticle;
    }
    Frames(1);
    for (GameObject* reticle : reticles) EXPECT_FALSE(reticle->ActiveSelf()) << reticle->name;
    EXPECT_FALSE(overlay.ActiveSelf());
    for (const Scope& scope : scopes) {
        manager.SelectWeapon(scope.gun);
        Seconds(1);
        manager.SetScoped(true);
        ASSERT_TRUE(manager.IsScoped()) << "gun " << scope.gun;
        EXPECT_FALSE(cross.ActiveSelf()) << "gun " << scope.gun;
        EXPECT_EQ(overlay.ActiveSelf(), scope.overlay) << "gun " << scope.gun;
        // For a reticle of -1 no index matches, so all three have to be hidden.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(reticles[size_t(i)]->ActiveSelf(), i == scope.reticle) << "gun " << scope.gun;
        manager.SetScoped(false);
        EXPECT_TRUE(cross.ActiveSelf());
        for (GameObject* reticle : reticles) EXPECT_FALSE(reticle->ActiveSelf()) << reticle->name;
    }
}

class Readout : public WeaponManagerTest {
protected:
    Readout() {
        GameObject& hud = Spawn("HUD", {0, 0, 0});
        text = Spawn("Ammo", {0, 0, 0}, &hud).AddComponent<Text>();
        shadow = Spawn("Ammo Shadow", {0, 0, 0}, &hud).AddComponent<Text>();
        manager.ammoText = text;
        manager.ammoTextShadow = shadow;
        // The read-out is already on the manager's own object; the fixture only looks it up.
        readout = manager.GetGameObject().GetComponent<AmmoReadout>();
        readout->onRefreshed.AddListener([this] {
            ++refreshes;
            // Taken inside the hook, so a hook that ran ahead of the refresh would record an older
            // count than 7.
            seenMagazine = readout->magazineCount;
        });
        Weapon& gun = GunOf(manager, 0);
        // Set before the first frame, so that the first refresh already finds these counts.
        gun.magazineCount = 7;
        gun.reserveCount = 21;
    }

    Text* text = nullptr;
    Text* shadow = nullptr;
    AmmoReadout* readout = nullptr;
    int refreshes = 0;
    int seenMagazine = -1;
};

TEST_F(Readout, CopiesTheCurrentGunsCounts_IntoBothTexts_BeforeItsHook) {
    Frames(1);
    EXPECT_EQ(readout->magazineCount, 7);
    EXPECT_EQ(readout->reserveCount, 21);
    EXPECT_EQ(text->text, "7 / 21");
    EXPECT_EQ(shadow->text, "7 / 21");
    EXPECT_EQ(seenMagazine, 7) << "the hook runs after the refresh";
    ASSERT_TRUE(manager.Fire());
    Frames(1);
    EXPECT_EQ(text->text, "6 / 21") << "a shot of this frame shows in this frame";
}

TEST_F(Readout, Hidden_MakesBothTextsTransparent_AndKeepsRefreshing) {
    Frames(1);
    readout->ShowAmmoText(false);
    EXPECT_FLOAT_EQ(text->color.a, 0);
    EXPECT_FLOAT_EQ(shadow->color.a, 0);
    const int before = refreshes;
    GunOf(manager, 0).magazineCount = 2;
    Frames(3);
    // One refresh for each of the three frames. Hiding changes only the alpha, so the text is up
    // to date when it is shown again.
    EXPECT_EQ(refreshes, before + 3);
    EXPECT_EQ(text->text, "2 / 21");
    readout->ShowAmmoText(true);
    EXPECT_FLOAT_EQ(text->color.a, 1);
    EXPECT_FLOAT_EQ(shadow->color.a, 1);
}

}  // namespace
}  // namespace tusk::test
