// Ray casts: the nearest hit with its point, normal and distance; masks, triggers, disabled colliders, all hits.
#include <cmath>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "tests/engine/physics/physics_test.h"

namespace tusk::test {
namespace {

using ::testing::ElementsAre;

// Casts rays at placed shapes and compares the hits with values worked out by hand. Shapes are
// created through the helpers of the fixture, and most casts follow without a frame in between, so
// a new or changed collider has to be visible to queries at once. Moved objects are the exception:
// they are looked for after a physics step or an explicit sync. Points and normals are compared by
// the length of their difference, which this matcher does with a tolerance.
MATCHER_P2(Near, expected, tolerance, "") { return glm::length(arg - expected) <= tolerance; }

// Keeps the order of the hits, so that a comparison of names also checks the sorting.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.object->name);
    return names;
}

class RaycastTest : public PhysicsTest {
protected:
    // The layer is set before the collider is added, so the collider is created on an object that
    // is already in its layer.
    BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
        GameObject& object = Spawn(name, position);
        object.layer = layer;
        auto& box = *object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
};

// One ray with the hit it must give; points, normals and distances are in world space.
struct ShapeCase {
    const char* name;
    Vec3 origin, direction;
    const char* object;
    Vec3 point, normal;
    float distance;
};

TEST_F(RaycastTest, Raycast_HitsNearestShapeWithPointNormalAndDistance) {
    Box("box", {0, 0, 0}, {2, 1, 4});
    GameObject& turned = Spawn("turned box", {10, 0, 0});
    // Turned by 45 degrees, the box points a corner at the x and z axes, 1.414 from its centre.
    turned.GetTransform().SetEulerAngles({0, 45, 0});
    turned.AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    GameObject& ball = Spawn("ball", {20, 0, 0});
    ball.GetTransform().SetLocalScale(Vec3(2));
    auto& sphere = *ball.AddComponent<SphereCollider>();
    sphere.SetRadius(1);
    sphere.SetCenter({0, 1, 0});  // scaled with the object: the ball's centre is at y = 2, its radius 2
    auto& upright = *Spawn("upright capsule", {30, 0, 0}).AddComponent<CapsuleCollider>();
    upright.SetRadius(0.5f);
    // The height includes both caps: with a radius of 0.5 the straight part runs from y = -1 to 1
    // and the caps end at ±1.5.
    upright.SetHeight(3);
    auto& lying = *Spawn("lying capsule", {40, 0, 0}).AddComponent<CapsuleCollider>();
    lying.SetRadius(0.5f);
    lying.SetHeight(3);
    // Direction 0 lays the capsule along x, so its ends are at x = 38.5 and 41.5.
    lying.SetDirection(0);

    // Sine and cosine of 45 degrees. The faces of the turned box meet the axes at 2s = 1.414 from
    // its centre, so a ray 0.3 to the side meets one at z = 0.3 - 1.414 = -1.114, which is 3.886
    // from its start at z = -5.
    const float s = std::sqrt(0.5f);
    // In the slanting case the ray is 0.3 off the axis of a cap with radius 0.5 centred at y = 1.
    // It lands √(0.25 - 0.09) = 0.4 above that centre, at y = 1.4 after 3.6 m, and the normal is
    // (0.3, 0.4) / 0.5 = (0.6, 0.8). The long direction has length 2, yet the distance from x = -5
    // to -1 must still be 4 and not 2.
    const ShapeCase cases[] = {
        {"box top", {0, 5, 0}, {0, -1, 0}, "box", {0, 0.5f, 0}, {0, 1, 0}, 4.5f},
        {"box side, long direction", {-5, 0, 1}, {2, 0, 0}, "box", {-1, 0, 1}, {-1, 0, 0}, 4},
        {"box under 45 degrees", {10.3f, 0, -5}, {0, 0, 1}, "turned box", {10.3f, 0, 0.3f - 2 * s}, {s, 0, -s},
         5 - (2 * s - 0.3f)},
        {"scaled ball off its origin", {20, 10, 0}, {0, -1, 0}, "ball", {20, 4, 0}, {0, 1, 0}, 6},
        {"capsule side", {25, 0.5f, 0}, {1, 0, 0}, "upright capsule", {29.5f, 0.5f, 0}, {-1, 0, 0}, 4.5f},
        {"capsule cap", {30, 5, 0}, {0, -1, 0}, "upright capsule", {30, 1.5f, 0}, {0, 1, 0}, 3.5f},
        {"capsule slanting onto its cap", {30.3f, 5, 0}, {0, -1, 0}, "upright capsule",
         {30.3f, 1 + std::sqrt(0.25f - 0.09f), 0}, {0.6f, 0.8f, 0}, 4 - std::sqrt(0.25f - 0.09f)},
        {"lying capsule top", {40, 5, 0}, {0, -1, 0}, "lying capsule", {40, 0.5f, 0}, {0, 1, 0}, 4.5f},
        {"lying capsule end", {45, 0, 0}, {-1, 0, 0}, "lying capsule", {41.5f, 0, 0}, {1, 0, 0}, 3.5f},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RaycastHit> hit = physics.Raycast(c.origin, c.direction, 100);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name, c.object);
        EXPECT_EQ(&hit->collider->GetGameObject(), hit->object);
        EXPECT_THAT(hit->point, Near(c.point, 1e-4f));
        EXPECT_THAT(hit->normal, Near(c.normal, 1e-4f));
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_FALSE(hit->isTrigger);
        // None of these objects has a rigid body, so a hit names its collider alone.
        EXPECT_EQ(hit->rigidbody, nullptr);
    }
}

TEST_F(RaycastTest, Raycast_MissesBeyondMaxDistanceBehindAndFromInside) {
    // The near face is at z = -9, between the two maximum distances of 8.5 and 9.5.
    Box("box", {0, 0, -10}, Vec3(2));
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, -1}, 9.5f));
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, -1}, 8.5f));
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
    // Starts at the centre of the box: a ray does not hit the shape it begins in.
    EXPECT_FALSE(physics.Raycast({0, 0, -10}, {0, 0, 1}));
    // A direction of zero length cannot be normalized and must count as a miss.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(RaycastTest, Raycast_FiltersByLayerMaskAndTriggerFlag) {
    // All three stand on one ray, nearest first, so the name that is hit shows which of them the
    // filters let through.
    Box("trigger", {0, 0, -3}, Vec3(1)).SetIsTrigger(true);
    Box("ignored", {0, 0, -5}, Vec3(1), IgnoreRaycastLayer);
    Box("wall", {0, 0, -10}, Vec3(1));
    struct Case {
        uint32_t mask;
        bool hitTriggers;
        const char* expected;  // nullptr: no hit
    };
    // The default mask leaves out the ignored layer, so without triggers the ray goes on to the
    // wall. With all layers and no triggers it stops at the ignored box. Nothing is in layer 5, so
    // the last case hits nothing.
    const Case cases[] = {
        {DefaultRaycastLayers, true, "trigger"},
        {DefaultRaycastLayers, false, "wall"},
        {AllLayers, false, "ignored"},
        {1u << IgnoreRaycastLayer, true, "ignored"},
        {1u << 5, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " triggers " << c.hitTriggers);
        const std::optional<RaycastHit> hit = physics.Raycast({0, 0, 0}, {0, 0, -1}, 100, c.mask, c.hitTriggers);
        // Ends the test on a mismatch, before the name is read; past the check below, the expected
        // name cannot be null.
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->object->name, c.expected);
        EXPECT_EQ(hit->isTrigger, std::string(c.expected) == "trigger");
    }
}

TEST_F(RaycastTest, Raycast_SkipsDisabledInactiveAndDestroyedColliders) {
    BoxCollider& near = Box("near", {0, 0, -5}, Vec3(1));
    Box("far", {0, 0, -10}, Vec3(1));
    // Reads the hit without checking it, which works because the far box stays in place
    // throughout.
    auto nearest = [&] { return physics.Raycast({0, 0, 0}, {0, 0, -1})->object->name; };
    EXPECT_EQ(nearest(), "near");
    // Disabling and deactivating must show in the very next cast, with no frame in between, and so
    // must their reversal.
    near.SetEnabled(false);
    EXPECT_EQ(nearest(), "far");
    near.SetEnabled(true);
    EXPECT_EQ(nearest(), "near");
    near.GetGameObject().SetActive(false);
    EXPECT_EQ(nearest(), "far");
    near.GetGameObject().SetActive(true);
    EXPECT_EQ(nearest(), "near");
    engine.Destroy(&near.GetGameObject());
    // Destruction is given one frame to take effect before the ray is cast again.
    Frames(1);
    EXPECT_EQ(nearest(), "far");
}

TEST_F(RaycastTest, Raycast_SeesObjectsMovedByPositionAfterStepOrSync) {
    BoxCollider& box = Box("box", {0, 0, -5}, Vec3(1));
    auto hitsAt = [&](float x) { return physics.Raycast({x, 0, 0}, {0, 0, -1}).has_value(); };
    box.GetTransform().SetPosition({3, 0, -5});
    // Two frames of 1/60 s add up to 0.033 s, enough for a physics step of 0.02 s; a single frame
    // would be too short.
    Frames(2);
    EXPECT_TRUE(hitsAt(3));
    EXPECT_FALSE(hitsAt(0));
    box.GetTransform().SetPosition({6, 0, -5});
    // No frame follows this move, so the sync alone has to bring the collider to its new place.
    physics.SyncTransforms();
    EXPECT_TRUE(hitsAt(6));
    EXPECT_FALSE(hitsAt(3));
}

TEST_F(RaycastTest, RaycastAll_ReturnsEveryColliderNearestFirstWithItsBody) {
    // Created out of order on purpose of the sorting check: the result must follow distance, not
    // creation.
    Box("c", {0, 0, -9}, Vec3(1));
    Box("a", {0, 0, -3}, Vec3(1));
    GameObject& carrier = Spawn("carrier", {0, 0, -6});
    auto& body = *carrier.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    carrier.AddComponent<BoxCollider>();
    // The head has no body of its own and must report the one on its parent. Its centre is moved
    // 1.5 m towards the ray, to z = -4.5, so it is hit before the carrier although both objects
    // are at z = -6.
    Spawn("head", {0, 0, -6}, &carrier).AddComponent<SphereCollider>()->SetCenter({0, 0, 1.5f});

    const std::vector<RaycastHit> hits = physics.RaycastAll({0, 0, 0}, {0, 0, -1}, 100);
    EXPECT_THAT(Names(hits), ElementsAre("a", "head", "carrier", "c"));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].rigidbody, nullptr);
    EXPECT_EQ(hits[1].rigidbody, &body);
    EXPECT_EQ(hits[2].rigidbody, &body);
    EXPECT_EQ(hits[3].rigidbody, nullptr);
    // The head's centre is 4.5 m away and its radius is 0.5, so it is hit at 4.
    EXPECT_NEAR(hits[1].distance, 4, 1e-4f);
    // The limit of 5 keeps the hits at 2.5 and 4 and cuts off the two behind them.
    EXPECT_THAT(Names(physics.RaycastAll({0, 0, 0}, {0, 0, -1}, 5)), ElementsAre("a", "head"));
}

TEST_F(RaycastTest, Raycast_HitsTerrainOnItsSurfaceFromAboveOnly) {
    // The field is 64 m across and starts at this corner, so it is centred on the origin and its
    // local coordinates are the world's plus 32.
    GameObject& ground = Spawn("ground", {-32, 0, -32});
    auto& terrain = *ground.AddComponent<TerrainCollider>();
    terrain.SetHeightField(std::make_shared<HeightField>(
        HeightField::FromNoise({64, 64}, 33, {.seed = 7, .amplitude = 6, .octaves = 3, .wavelength = 24})));
    // Lowers the whole surface by 2, which is why 2 is taken from the sampled height below.
    terrain.SetCenter({0, -2, 0});
    const HeightField& field = *terrain.GetHeightField();

    // A fixed seed, so a failing point comes back on the next run.
    std::mt19937 random(3);
    // Stays 1 m inside the edges at ±32, so all the rays come down on the terrain.
    std::uniform_real_distribution<float> across(-31, 31);
    for (int i = 0; i < 50; ++i) {
        const float x = across(random), z = across(random);
        SCOPED_TRACE(::testing::Message() << "at " << x << ", " << z);
        const std::optional<RaycastHit> hit = physics.Raycast({x, 20, z}, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, &terrain);
        EXPECT_NEAR(hit->point.y, field.SampleHeight(x + 32, z + 32) - 2, 1e-3f);
        EXPECT_THAT(hit->normal, Near(field.SampleNormal(x + 32, z + 32), 1e-3f));
        // The same column cast from below must pass through, as the surface is hit from above
        // only.
        EXPECT_FALSE(physics.Raycast({x, -20, z}, {0, 1, 0}));
    }
}

}  // namespace
}  // namespace tusk::test
