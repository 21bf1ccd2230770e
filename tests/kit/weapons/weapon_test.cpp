// Tests for the fire operation: fire rate, magazine, reserve and reloading, and how the gun moves.
#include <gtest/gtest.h>

#include "tests/kit/kit_world.h"

namespace tusk::test {
namespace {

// Takes one gun through firing, running dry, reloading and being switched off, with round numbers
// that make the counts easy to follow. Fire and Reload answer at once with whether they were
// accepted, while intervals, reloads and the gun's movement advance only as frames run. Most tests
// therefore alternate a call, a stretch of time and a check of the counts. Rounds leave the
// magazine with a shot and come back from the reserve at the end of a reload.
class WeaponRules : public KitWorld {
protected:
    WeaponRules() : gun(GunOf(GunHolder(1), 0)) {
        // Two shots a second, so half a second or 30 frames between shots.
        gun.fireRate = 2;
        gun.magazineSize = 3;
        gun.magazineCount = 3;
        gun.reserveCount = 5;
        gun.reloadTime = 1;
        Frames(1);
    }

    Weapon& gun;
};

TEST_F(WeaponRules, FireRate_AllowsOneShotPerInterval) {
    EXPECT_TRUE(gun.Fire());
    EXPECT_FALSE(gun.Fire()) << "a second shot in the same instant";
    Frames(29);  // 0.48 s of the 0.5 s interval
    EXPECT_FALSE(gun.Fire());
    // Makes 31 frames or 0.52 s in all, just past the interval.
    Frames(2);
    EXPECT_TRUE(gun.Fire());
    EXPECT_EQ(gun.magazineCount, 1) << "only the shots fired take rounds";
}

TEST_F(WeaponRules, LastRound_StartsReload_ThatRefillsFromReserve) {
    for (int shot = 0; shot < 3; ++shot) {
        // Waits out the fire interval, so a refused shot could not be blamed on the fire rate.
        if (shot > 0) Frames(31);
        EXPECT_TRUE(gun.Fire()) << "shot " << shot;
    }
    EXPECT_EQ(gun.magazineCount, 0);
    ASSERT_TRUE(gun.IsReloading()) << "the last round starts the reload by itself";
    EXPECT_FALSE(gun.Fire()) << "no shot while reloading";
    Seconds(0.5);
    EXPECT_EQ(gun.magazineCount, 0) << "the reload takes its whole time";
    Seconds(0.5);
    EXPECT_FALSE(gun.IsReloading());
    EXPECT_EQ(gun.magazineCount, 3);
    // The empty magazine took three of the five rounds.
    EXPECT_EQ(gun.reserveCount, 2);
}

TEST_F(WeaponRules, Feel_AShotKicksBackAndUp_AReloadDipsAndRolls_BothSettleAtRest) {
    Transform& model = gun.GetTransform();
    const Vec3 rest = model.LocalPosition();
    // The height of the gun's turned forward axis, above zero when the muzzle points up. The next
    // helper does the same with the right-hand axis, where 0.2 is a roll of about 11.5 degrees.
    auto muzzleRise = [&] { return (model.LocalRotation() * Vec3(0, 0, -1)).y; };
    auto roll = [&] { return (model.LocalRotation() * Vec3(1, 0, 0)).y; };
    ASSERT_TRUE(gun.Fire());
    Frames(1);
    // The gun points along -Z, so a greater z is a move backwards.
    EXPECT_GT(model.LocalPosition().z, rest.z + 0.01f) << "back toward the eye";
    EXPECT_GT(muzzleRise(), 0.01f);
    Seconds(0.6);
    EXPECT_NEAR(model.LocalPosition().z, rest.z, 1e-3);
    // Accepted because the shot above left two of three rounds.
    ASSERT_TRUE(gun.Reload());
    Seconds(0.5);  // half way through the one-second reload
    EXPECT_NEAR(gun.ReloadProgress(), 0.5f, 0.05f);
    EXPECT_LT(model.LocalPosition().y, rest.y - 0.05f) << "dipped to load";
    EXPECT_GT(roll(), 0.2f) << "rolled to show its loading side";
    // With the half second before, 1.1 s have passed and the one-second reload is over.
    Seconds(0.6);
    EXPECT_FALSE(gun.IsReloading());
    EXPECT_NEAR(glm::distance(model.LocalPosition(), rest), 0, 1e-3);
    EXPECT_NEAR(muzzleRise(), 0, 1e-3);
    EXPECT_NEAR(roll(), 0, 1e-3);
}

TEST_F(WeaponRules, Reload_MovesOnlyWhatTheReserveHolds_ThenEmptyGunCannotFire) {
    gun.magazineCount = 0;
    // Fewer than the three places free, so the reload empties the reserve and leaves the magazine
    // short.
    gun.reserveCount = 2;
    EXPECT_TRUE(gun.Reload());
    Seconds(1.1);
    EXPECT_EQ(gun.magazineCount, 2);
    EXPECT_EQ(gun.reserveCount, 0);

    gun.magazineCount = 0;
    // Longer than the fire interval, so the refusal below comes from the lack of rounds.
    Frames(31);
    EXPECT_FALSE(gun.Fire());
    EXPECT_FALSE(gun.IsReloading()) << "nothing to reload from";
    EXPECT_EQ(gun.magazineCount, 0);
    EXPECT_EQ(gun.reserveCount, 0);
}

TEST_F(WeaponRules, Reload_RefusedWhenFullOrReserveEmptyOrAlreadyRunning) {
    struct Case {
        int magazine, reserve;
        bool running;
        bool starts;
    };
    // In order: a full magazine, an empty reserve, a reload under way, and the one case where
    // nothing stands against it.
    const Case cases[] = {{3, 5, false, false}, {1, 0, false, false}, {1, 5, true, false}, {1, 5, false, true}};
    for (const Case& c : cases) {
        gun.magazineCount = c.magazine;
        gun.reserveCount = c.reserve;
        if (c.running) {
            ASSERT_TRUE(gun.Reload());
        }
        EXPECT_EQ(gun.Reload(), c.starts) << "magazine " << c.magazine << ", reserve " << c.reserve
                                          << (c.running ? ", reload running" : "");
        // Lets a started reload finish, so it cannot refuse the next case or change its counts.
        Seconds(1.1);
    }
}

TEST_F(WeaponRules, EmptyMagazine_ClicksAndStartsReload_WithoutShooting) {
    gun.magazineCount = 0;
    int hits = 0;
    gun.onHit.AddListener([&](const RaycastHit&, Vec3, bool) { ++hits; });
    // Stands in the line of fire, so a ray from the empty gun would have been counted as a hit.
    Box("Wall", {0, 1.5f, -5}, {4, 4, 1});
    EXPECT_FALSE(gun.Fire());
    EXPECT_TRUE(gun.IsReloading());
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(gun.reserveCount, 5) << "rounds move only when the reload ends";
}

TEST_F(WeaponRules, Deactivated_CancelsReload_WithoutMovingRounds) {
    gun.magazineCount = 1;
    ASSERT_TRUE(gun.Reload());
    gun.GetGameObject().SetActive(false);
    EXPECT_FALSE(gun.IsReloading());
    // Twice the reload time, so a reload that had not been cancelled would have had time to end.
    Seconds(2);
    gun.GetGameObject().SetActive(true);
    EXPECT_EQ(gun.magazineCount, 1);
    EXPECT_EQ(gun.reserveCount, 5);
}

}  // namespace
}  // namespace tusk::test
