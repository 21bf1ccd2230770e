// Tests for the kit's receivers: the layer dispatch of a hit, the last-hit time, blasts and mines.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "kit/player/player_body.h"
#include "kit/props/breakable_prop.h"
#include "kit/props/character_damage_receiver.h"
#include "kit/props/explosive_barrel.h"
#include "kit/props/falling_fruit.h"
#include "kit/props/mine.h"
#include "tests/kit/kit_world.h"

namespace tusk::test {
namespace {

// Fires a one-gun holder along -Z at receivers placed ten units away and checks who took each hit.
// A listener on the gun's hit hook counts the hits passed on to the game, while the manager's
// lastHitTime tells whether the kit took them. Shots act at once, so results are read straight
// after Shoot; destruction and trigger contacts need Frames. The later tests follow a crate down
// to its debris, a blast from barrel to barrel, and a mine under a player.
class Props : public KitWorld {
protected:
    Props() : manager(GunHolder(1)), gun(GunOf(manager, 0)) {
        gun.damage = 35;
        gun.onHit.AddListener([this](const RaycastHit&, Vec3, bool) { ++hookCalls; });
        Frames(1);
    }

    void Shoot() { gun.FireShot({0, 1.5f, 0}, {0, 0, -1}); }

    // Declared before gun, because members are initialised in this order and gun is looked up
    // through manager.
    WeaponManager& manager;
    Weapon& gun;
    int hookCalls = 0;
};

TEST_F(Props, Dispatch_ByLayer_ToKitReceivers_ThenToTheGame) {
    struct Case {
        const char* what;
        int layer;
        // The returned check holds pointers into the target, so it must run before the target is
        // destroyed.
        std::function<std::function<bool()>(GameObject&)> equip;  // returns "was the prop hit?"
        bool takenByKit;
        bool reachesGame;
    };
    const Case cases[] = {
        {"breakable crate, layer 1", 1,
         [](GameObject& o) {
             auto* crate = o.AddComponent<BreakableProp>();
             // Less than the gun's damage of 35, so a single shot breaks it.
             crate->health = 30;
             return [crate] { return crate->IsBroken(); };
         },
         true, false},
        {"breakable crate, layer 0", 0,
         [](GameObject& o) {
             auto* crate = o.AddComponent<BreakableProp>();
             crate->health = 30;
             return [crate] { return crate->IsBroken(); };
         },
         true, false},
        {"character hit on a limb, layer 13", 13,
         [this](GameObject& limb) {
             GameObject& character = Spawn("Character", {0, 0, -10});
             limb.SetParent(&character);
             auto* receiver = character.AddComponent<CharacterDamageReceiver>();
             // The collider and layer are on the limb but the receiver is on its parent, so the
             // hit has to be passed up. One shot takes 35 from 100 and leaves 65.
             return [receiver] { return receiver->health == 65; };
         },
         true, false},
        {"falling fruit, layer 0", 0,
         [](GameObject& o) {
             auto* body = o.AddComponent<Rigidbody>();
             auto* fruit = o.AddComponent<FallingFruit>();
             return [fruit, body] { return fruit->HasFallen() && body->UseGravity() && !body->IsKinematic(); };
         },
         true, true},
        {"explosive barrel, layer 0", 0,
         [](GameObject& o) {
             auto* barrel = o.AddComponent<ExplosiveBarrel>();
             barrel->health = 20;
             return [barrel] { return barrel->HasExploded(); };
         },
         true, false},
        {"mine, layer 0", 0,
         [](GameObject& o) {
             auto* mine = o.AddComponent<Mine>();
             return [mine] { return mine->HasExploded(); };
         },
         true, false},
        {"crate on layer 4", 4,
         [](GameObject& o) {
             auto* crate = o.AddComponent<BreakableProp>();
             crate->health = 30;
             // Inverted on purpose: on layer 4 the crate must stay whole, so a true result means
             // the shot did nothing.
             return [crate] { return !crate->IsBroken(); };
         },
         false, false},
    };
    for (const Case& c : cases) {
        hookCalls = 0;
        // A time that no hit can record, so a value of zero or more afterwards comes from this
        // case's shot.
        manager.lastHitTime = -1;
        GameObject& target = Box(c.what, {0, 1.5f, -10}, {2, 2, 0.5f}, c.layer);
        const std::function<bool()> wasHit = c.equip(target);
        Shoot();
        EXPECT_TRUE(wasHit()) << c.what;
        EXPECT_EQ(manager.lastHitTime >= 0, c.takenByKit) << c.what;
        EXPECT_EQ(hookCalls, c.reachesGame ? 1 : 0) << c.what;
        // The character case hangs the target under a parent, so the parent is the one to destroy.
        // The frame that follows clears the firing line before the next case puts its box in the
        // same place.
        engine.Destroy(target.Parent() ? target.Parent() : &target);
        Frames(1);
    }
}

TEST_F(Props, Breakable_TakesDamageUntilSpent_ThenLeavesDebrisAndGoes) {
    CountingTemplate debris("debris");
    GameObject& crate = Box("Crate", {0, 1.5f, -10}, {2, 2, 0.5f}, 1);
    auto* prop = crate.AddComponent<BreakableProp>();
    // Two shots' worth: 60 - 35 leaves 25, and the second 35 uses that up.
    prop->health = 60;
    prop->debris = &debris;
    Shoot();
    EXPECT_FALSE(prop->IsBroken());
    EXPECT_FLOAT_EQ(prop->health, 25);
    Shoot();
    EXPECT_TRUE(prop->IsBroken());
    EXPECT_EQ(debris.built, 1);
    // No frame has run since the last shot, so the object is still there to be asked and prop is
    // still valid.
    EXPECT_TRUE(crate.IsDestroyRequested());
}

TEST_F(Props, BarrelBlast_BreaksNeighbours_SetsOffNearBarrels_SparesFarOnes) {
    GameObject& barrel = Box("Barrel", {0, 1.5f, -10}, {1, 1.2f, 1});
    barrel.AddComponent<ExplosiveBarrel>()->health = 1;
    auto* nearCrate = Box("Near Crate", {2, 1.5f, -10}, {1, 1, 1}, 1).AddComponent<BreakableProp>();
    auto* nearBarrel = Box("Near Barrel", {-3, 1.5f, -10}, {1, 1.2f, 1}).AddComponent<ExplosiveBarrel>();
    auto* farCrate = Box("Far Crate", {30, 1.5f, -10}, {1, 1, 1}, 1).AddComponent<BreakableProp>();
    // Seven units from the first barrel but four from the second, so harm here shows that the
    // blast was handed on.
    auto* character = Spawn("Character", {-7, 1.5f, -10}).AddComponent<CharacterDamageReceiver>();
    Shoot();
    EXPECT_TRUE(nearCrate->IsBroken());
    EXPECT_TRUE(nearBarrel->HasExploded()) << "a barrel caught in the blast goes off";
    EXPECT_LT(character->health, 100) << "caught by the second barrel's blast";
    EXPECT_FALSE(farCrate->IsBroken());
    // No health was set on this crate, so 40 is its untouched default.
    EXPECT_FLOAT_EQ(farCrate->health, 40);
}

TEST_F(Props, Mine_GoesOff_WhenThePlayerStepsOnIt) {
    CountingTemplate boom("boom");
    GameObject& mineObject = Spawn("Mine", {0, 0, -5});
    mineObject.AddComponent<SphereCollider>()->SetIsTrigger(true);
    // Held as a Ref because the mine is destroyed during the test; the last check relies on the
    // Ref turning false then.
    Ref<Mine> mine = mineObject.AddComponent<Mine>();
    mine->blast.effect = &boom;
    GameObject& player = Spawn("Player", {0, 0, 5});
    player.layer = IgnoreRaycastLayer;
    player.AddComponent<SphereCollider>();
    player.AddComponent<PlayerBody>();
    Frames(3);
    EXPECT_EQ(boom.built, 0);
    // Moves the player straight onto the trigger. The contact is found in the frames that follow,
    // not by this call.
    player.GetTransform().SetPosition({0, 0, -5});
    Frames(3);
    EXPECT_EQ(boom.built, 1);
    EXPECT_FALSE(mine) << "a mine goes with its blast";
}

}  // namespace
}  // namespace tusk::test
