// Shot resolution: the target chain's amounts, the wrong-animal and empty-gun failures, the last-target launch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "game/combat/ammo_monitor.h"
#include "game/combat/bullet_new.h"
#include "game/combat/i_damageable.h"
#include "game/mission/level.h"
#include "game/combat/shoot_to_fail.h"
#include "game/combat/shot_resolver.h"
#include "game/mission/game_manager.h"
#include "kit/weapons/ammo_readout.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"
#include "tests/game/combat/combat_world.h"

namespace tusk::test {
namespace {

// Sends single hits at chosen shapes and reads what the shot code makes of them: damage and shot
// counts while several targets are left, a bullet camera for the last one, a failure for a
// protected animal. The shooting tests open a level first and then set up the gun, because Hit
// goes through the gun the fixture holds at that moment. The empty-gun test fires nothing: it sets
// the counts of the gun under the holder, lets time run and reads the failure from the store, the
// log and the panels.
class ShotResolution : public CombatWorld {};

// The search resumes one character past each match, so overlapping matches count too.
int Occurrences(const std::string& log, const std::string& text) {
    int count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
}

TEST_F(ShotResolution, TargetChain_PassesTheBodyOrHeadAmountToTheNearestTarget) {
    const struct {
        const char* shape;  // below target 0: "" its own body, else a path of child names
        int layer;
        float amount;  // 0: no damage
    } cases[] = {{"", 0, 200}, {"Head", 0, 201}, {"Head/Eye", 0, 201}, {"", 5, 0}, {"Head", 13, 0}};
    for (const auto& c : cases) {
        // Two targets, since a hit on the only one left would launch the bullet camera instead of
        // doing damage.
        OpenLevel(2);
        GameObject& body = Target(0).GetGameObject();
        // The eye gets a collider and nothing else, so the 201 expected for Head/Eye can only come
        // from looking up through its parents.
        GameObject& eye = *engine.CreateObject("Eye", &Head(0));
        eye.AddComponent<BoxCollider>();
        MakeGun({0, 0, 5});
        GameObject& shape = std::string(c.shape).empty() ? body : *body.FindChild(c.shape);
        shape.layer = c.layer;
        Hit(shape, shape.GetTransform().Position());
        EXPECT_EQ(Target(0).IsDead, c.amount != 0) << c.shape << " layer " << c.layer;
        EXPECT_EQ(Target(0).damageGet, c.amount) << c.shape;
        EXPECT_EQ(Mission().bodyShotsC, c.amount == 200 ? 1 : 0) << c.shape;
        EXPECT_EQ(Mission().headShotsC, c.amount == 201 ? 1 : 0) << c.shape;
        EXPECT_FALSE(Target(1).IsDead);
        EXPECT_EQ(Bullet(), nullptr);
    }
}

TEST_F(ShotResolution, ProtectedAnimal_FailsOnlyWhenItsOwnShapeIsHit) {
    for (const bool onShape : {true, false}) {
        OpenLevel(2);
        // The clock has to be running first, or a stopped timer after the hit would prove nothing
        // about the failure.
        StartClock();
        GameObject& animal = *engine.CreateObject("Calf");
        GameObject& leg = *engine.CreateObject("Calf Leg", &animal);
        // The hit lands on the leg in both cases and only the place of ShootToFail differs: on the
        // leg it fails the mission, on the parent it does not count.
        leg.AddComponent<BoxCollider>();
        (onShape ? leg : animal).AddComponent<ShootToFail>();
        MakeGun({0, 0, 5});
        Hit(leg, leg.GetTransform().Position());
        EXPECT_EQ(store.GetString("FailReason"), onShape ? "Shoot Wrong Animal" : "");
        EXPECT_EQ(Mission().startTimer, !onShape);
        Frames(1);
        EXPECT_EQ(Shown("Revive Panel"), onShape);
    }
}

TEST_F(ShotResolution, LastTarget_LaunchesTheBulletCameraInsteadOfDamage) {
    OpenLevel(1);
    ASSERT_EQ(Level::instance->RemainingEnemies, 1);
    MakeGun({0, 1, 5});
    const Vec3 point{0, 1, 0.5f};
    Hit(Head(0), point);
    EXPECT_FALSE(Target(0).IsDead);
    EXPECT_FLOAT_EQ(Target(0).TotalHealth, 100);
    ASSERT_NE(Bullet(), nullptr);
    const Transform& bullet = Bullet()->GetTransform();
    EXPECT_EQ(bullet.Position(), Vec3(0, 1, 5));
    EXPECT_EQ(Bullet()->GetComponent<BulletNew>()->targetPosition, point);
    // From the muzzle at (0, 1, 5) to the point at (0, 1, 0.5) the way is (0, 0, -4.5), so the
    // bullet must face (0, 0, -1) and the dot product is 1.
    EXPECT_NEAR(glm::dot(bullet.Forward(), Vec3(0, 0, -1)), 1, 1e-5);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.001f);
}

// One resolver on the player's body joins every gun below it, shown or hidden; the bullet camera leaves
// from the muzzle of the gun that fired.
TEST_F(ShotResolution, ResolverOnTheBody_ServesEveryGunFromItsOwnMuzzle) {
    OpenLevel(1);
    GameObject& body = *engine.CreateObject("Body");
    std::vector<Weapon*> guns;
    for (int i = 0; i < 2; ++i) {
        GameObject& gunObject = *engine.CreateObject("Gun " + std::to_string(i), &body);
        guns.push_back(gunObject.AddComponent<Weapon>());
        GameObject& muzzle = *engine.CreateObject("Muzzle", &gunObject);
        muzzle.GetTransform().SetPosition({static_cast<float>(i), 1, 5});
        guns.back()->muzzleFlash = &muzzle;
        gunObject.SetActive(i == 0);
    }
    // Added once both guns exist and the second is already hidden, so the resolver has to find an
    // inactive gun as well.
    body.AddComponent<ShotResolver>()->bulletPrefab = &bulletTemplate;
    for (Weapon* shooter : guns) {
        gun = shooter;
        // The first shot leaves the target alive, so the second gun meets the last-target rule
        // again and a second bullet appears.
        Hit(Head(0), {0, 1, 0.5f});
    }
    const std::vector<GameObject*> bullets = Bullets();
    ASSERT_EQ(bullets.size(), 2u);
    EXPECT_EQ(bullets[0]->GetTransform().Position(), Vec3(0, 1, 5));
    EXPECT_EQ(bullets[1]->GetTransform().Position(), Vec3(1, 1, 5));
}

TEST_F(ShotResolution, LastTarget_WithoutABulletPointOrBullet_IsAMiss) {
    for (const bool pointSet : {true, false}) {
        OpenLevel(1);
        ShotResolver& resolver = MakeGun({0, 0, 5});
        if (pointSet) {
            // Here the muzzle is in place and the bullet is unusable; the other case keeps the
            // bullet MakeGun set up and takes the muzzle away.
            resolver.bulletPrefab = &player;  // a template without a BulletNew
        } else {
            gun->muzzleFlash = {};
        }
        Hit(Target(0).GetGameObject(), {0, 0, 0.5f});
        EXPECT_FALSE(Target(0).IsDead);
        EXPECT_EQ(Bullet(), nullptr);
        // A miss must not leave the game in the slow motion that a launch starts.
        EXPECT_FLOAT_EQ(engine.time.timeScale, 1);
        EXPECT_EQ(store.GetString("FailReason"), "");
    }
}

// The readout copies the current gun's counts each frame; only both at zero fail, and only once.
TEST_F(ShotResolution, EmptyGun_FailsOnceWithNoAmmoLeft) {
    const struct {
        int magazine;
        int reserve;
        bool fails;
    } cases[] = {{0, 0, true}, {0, 5, false}, {3, 0, false}};
    for (const auto& c : cases) {
        OpenLevel(2);
        StartClock();
        GameObject& holder = *engine.FindWithTag("gun");
        holder.AddComponent<AmmoMonitor>();
        Weapon& current = *holder.GetComponent<WeaponManager>()->CurrentWeapon();
        current.magazineCount = c.magazine;
        current.reserveCount = c.reserve;
        // Drops what was logged while the level opened, so the count below covers only the seconds
        // that follow.
        log::TakeRecent();
        Seconds(7);
        EXPECT_EQ(store.GetString("FailReason"), c.fails ? "No Ammo Left" : "");
        EXPECT_EQ(Mission().startTimer, !c.fails);
        EXPECT_EQ(Occurrences(log::TakeRecent(), "ModeAdventureFailLevel_2No Ammo Left"), c.fails ? 1 : 0);
        EXPECT_EQ(Shown("Lose Panel"), c.fails);
    }
}

}  // namespace
}  // namespace tusk::test
