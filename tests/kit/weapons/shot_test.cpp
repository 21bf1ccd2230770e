// Tests for the firing step: rays per pellet, the second cast, the hit hook, impacts, marks and the push.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "kit/props/breakable_prop.h"
#include "kit/weapons/surface_impacts.h"
#include "tests/kit/kit_world.h"

namespace tusk::test {
namespace {

// Fires single shots at boxes across the gun's line and records what each ray sets off: calls of
// the hit hook, impact effects, bullet marks and pushes. The fixture gives the manager's
// SurfaceImpacts counting templates, so a test can tell which effect was built and how often, and
// its listener stores each hook call in order. Shots act at once, while pushes and the removal of
// a target need frames. Loops therefore destroy their target and run a frame before the next one
// takes its place.
struct HookCall {
    GameObject* object;
    Vec3 direction;
    bool secondCast;
};

class Shots : public KitWorld {
protected:
    Shots() : manager(GunHolder(1)), gun(GunOf(manager, 0)) {
        SurfaceImpacts& impacts = *manager.GetGameObject().GetComponent<SurfaceImpacts>();
        // This entry has no mark template, while the fallback has one, so a mark can only come
        // from a hit on another surface. Targets tagged HeadShot are expected to get this impact
        // too.
        impacts.surfaces = {{"Flesh", &fleshImpact, nullptr}};
        impacts.fallback = {"", &surfaceImpact, &bulletMark};
        gun.onHit.AddListener([this](const RaycastHit& hit, Vec3 direction, bool second) {
            calls.push_back({hit.object, direction, second});
        });
        Frames(1);
    }

    // The gun fires along -Z from (0, 1.5, 0); the target stands across that line.
    GameObject& Target(const std::string& tag = "Untagged", int layer = 0) {
        return Box("Target", {0, 1.5f, -10}, {2, 2, 0.5f}, layer, tag);
    }
    void Shoot() { gun.FireShot({0, 1.5f, 0}, {0, 0, -1}); }

    WeaponManager& manager;
    Weapon& gun;
    CountingTemplate fleshImpact{"flesh impact"}, surfaceImpact{"surface impact"}, bulletMark{"bullet mark"};
    std::vector<HookCall> calls;
};

TEST_F(Shots, HitHook_CalledOncePerRayHit_WithSecondCastFlag) {
    GameObject& target = Target();
    gun.pelletsPerShot = 3;
    gun.secondCast = true;
    // The target is on layer 0, so the second cast finds the same box as the first and each pellet
    // gives two calls.
    gun.secondCastLayers = {0};
    Shoot();
    ASSERT_EQ(calls.size(), 6u);
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].object, &target);
        // Three pellets give six calls: 0, 2 and 4 come from the first casts, 1, 3 and 5 from the
        // second.
        EXPECT_EQ(calls[i].secondCast, i % 2 == 1) << "each pellet's ray, then its second cast; call " << i;
        EXPECT_NEAR(calls[i].direction.z, -1, 1e-5);
    }
}

TEST_F(Shots, SecondCast_SeesOnlyItsOwnLayers_AndShowsNoImpact) {
    // Stands between the gun and the target, on the one layer that the first cast is set to see.
    Box("Glass", {0, 1.5f, -5}, {2, 2, 0.1f}, 9);
    GameObject& behind = Target();
    gun.hitLayers = {9};
    gun.secondCast = true;
    gun.secondCastLayers = {0};
    Shoot();
    ASSERT_EQ(calls.size(), 1u) << "the glass is not the game's (layer 9); the second cast passes it";
    EXPECT_EQ(calls[0].object, &behind);
    EXPECT_TRUE(calls[0].secondCast);
    EXPECT_EQ(surfaceImpact.built, 1) << "only the first cast's hit on the glass shows";
}

TEST_F(Shots, HitHook_SkipsHitsTheKitTookOrOffLayerZero) {
    struct Case {
        const char* what;
        int layer;
        bool breakable;
        bool reachesHook;
    };
    // The hook needs both conditions, layer 0 and no kit receiver, so each of the failing rows
    // breaks just one of them.
    const Case cases[] = {{"plain layer 0", 0, false, true},
                          {"breakable on layer 0", 0, true, false},
                          {"layer 1", 1, false, false},
                          {"layer 5", 5, false, false}};
    for (const Case& c : cases) {
        calls.clear();
        GameObject& target = Target("Untagged", c.layer);
        // High health keeps the crate from breaking, so the row tests a hit that was taken, not a
        // prop that was destroyed.
        if (c.breakable) target.AddComponent<BreakableProp>()->health = 1000;
        Shoot();
        EXPECT_EQ(calls.size(), c.reachesHook ? 1u : 0u) << c.what;
        engine.Destroy(&target);
        Frames(1);
    }
}

TEST_F(Shots, FleshImpacts_AtMostThreePerShot_NoMarks_NoneOnSecondCasts) {
    for (const char* tag : {"Flesh", "HeadShot"}) {
        fleshImpact.built = 0;
        GameObject& target = Target(tag);
        // More pellets than the limit of three impacts. All five hits are still counted; only the
        // effects are capped.
        gun.pelletsPerShot = 5;
        Shoot();
        EXPECT_EQ(gun.FleshHitsThisShot(), 5) << tag;
        EXPECT_EQ(fleshImpact.built, 3) << tag;
        Shoot();
        EXPECT_EQ(fleshImpact.built, 6) << tag << ": the count starts again with each shot";
        EXPECT_EQ(bulletMark.built, 0) << tag;

        fleshImpact.built = 0;
        // Passes a real hit in directly with the second-cast flag set. The raycast result is
        // dereferenced unchecked, so the target must still stand in the line.
        gun.HitObject(*physics.Raycast({0, 1.5f, 0}, {0, 0, -1}), {0, 0, -1}, true);
        EXPECT_EQ(fleshImpact.built, 0) << tag << ": a second cast shows nothing";
        engine.Destroy(&target);
        Frames(1);
    }
}

TEST_F(Shots, FleshImpact_StandsBackTowardTheCamera) {
    Target("Flesh");
    GameObject* spawned = nullptr;
    Shoot();
    // The copy keeps its template's name, which is the way to find it among the objects.
    engine.ForEachObject([&](GameObject& o) {
        if (o.name == "flesh impact") spawned = &o;
    });
    ASSERT_NE(spawned, nullptr);
    // The box's near face is at z = -9.75.
    EXPECT_NEAR(spawned->GetTransform().Position().z, -9.75f + 0.2f, 1e-3);
}

TEST_F(Shots, SurfaceHit_LeavesImpactAndMark_ButNoMarkOnTriggers) {
    GameObject& wall = Target();
    Shoot();
    EXPECT_EQ(surfaceImpact.built, 1);
    ASSERT_EQ(bulletMark.built, 1);
    EXPECT_EQ(manager.GetGameObject().GetComponent<SurfaceImpacts>()->MarkCount(), 1);
    bool markOnWall = false;
    // The mark is looked for among the wall's children, since being a child is what makes it move
    // along.
    for (const auto& child : wall.Children()) markOnWall |= child->name == "bullet mark";
    EXPECT_TRUE(markOnWall) << "the mark moves with what it was left on";

    // The ray still hits a trigger, as the second surface impact shows; only the mark is left out.
    wall.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Shoot();
    EXPECT_EQ(surfaceImpact.built, 2);
    EXPECT_EQ(bulletMark.built, 1) << "no mark on a trigger";
}

TEST_F(Shots, Push_AlongTheShot_OnlyForBodiesThatUseGravity) {
    gun.force = 100;
    for (bool gravity : {true, false}) {
        GameObject& crate = Target();
        Rigidbody& body = *crate.AddComponent<Rigidbody>();
        body.SetMass(2);
        body.SetUseGravity(gravity);
        Shoot();
        // The push changes the velocity in a physics step, so frames must run first. The falling
        // body also gains speed along y, which is why only z and x are checked.
        Frames(2);
        // One step of force / (step × 100) newtons on 2 kg: force / 200 metres per second.
        EXPECT_NEAR(body.Velocity().z, gravity ? -0.5f : 0.0f, 0.05f) << (gravity ? "falling body" : "floating body");
        EXPECT_NEAR(body.Velocity().x, 0, 1e-3);
        engine.Destroy(&crate);
        Frames(1);
    }
}

}  // namespace
}  // namespace tusk::test
