// Tests for transforms: world and local values under a rotated, scaled parent, re-parenting, Euler angles.
#include <cmath>

#include "tests/engine/core/engine_fixture.h"
#include "tests/engine/core/expect_near.h"

namespace tusk {
namespace {

// The same rotation whichever sign the quaternion has.
void ExpectSameRotation(const Quat& actual, const Quat& expected) {
    // q and -q describe the same rotation, and the dot product of unit quaternions is then 1 or
    // -1, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1, 1e-5);
}

// The parent is moved, turned and scaled at once, so a step left out or done in the wrong order
// shows up in the child's world values.
class Transforms : public EngineFixture {
protected:
    Transforms() {
        parent = engine.CreateObject("Parent");
        Transform& p = parent->GetTransform();
        p.SetPosition({1, 2, 3});
        p.SetEulerAngles({0, 90, 0});  // turns +X to -Z
        p.SetLocalScale({2, 2, 2});
        child = engine.CreateObject("Child", parent);
    }
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(Transforms, WorldValues_ComposeThroughRotatedScaledParent) {
    Transform& c = child->GetTransform();
    c.SetLocalPosition({1, 0, 0});
    c.SetLocalScale({1, 3, 1});
    c.SetLocalEulerAngles({0, 90, 0});
    // The local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2), then moved by (1, 2, 3),
    // which gives (1, 2, 1).
    ExpectNear(c.Position(), {1, 2, 1});
    ExpectNear(c.LossyScale(), {2, 6, 2});
    ExpectNear(c.Forward(), {0, 0, 1});  // two quarter turns
    // The child's own scale makes the 1 a 3 and the parent's makes it 6, added to the child's
    // height of 2. The turns about Y leave this axis alone.
    ExpectNear(c.TransformPoint({0, 1, 0}), {1, 8, 1});
    GameObject* grandchild = engine.CreateObject("Grandchild", child);
    grandchild->GetTransform().SetLocalPosition({0, 0, -1});
    ExpectNear(grandchild->GetTransform().Position(), {1, 2, 3});  // back along the child's forward, scaled by 2
}

TEST_F(Transforms, SetWorldValues_RoundTripThroughParent) {
    Transform& c = child->GetTransform();
    for (const Vec3& world : {Vec3(0, 0, 0), Vec3(5, -1, 2), Vec3(-3, 4, 7)}) {
        c.SetPosition(world);
        ExpectNear(c.Position(), world);
        // Checks the stored local position by itself: taken through the parent it must lead back
        // to the world point.
        ExpectNear(parent->GetTransform().TransformPoint(c.LocalPosition()), world);
        ExpectNear(c.InverseTransformPoint(world), {0, 0, 0});
    }
    // These angles lie inside the ranges where a rotation has one set of angles, so the same
    // numbers can be expected back.
    for (const Vec3& euler : {Vec3(10, 20, 30), Vec3(-45, 170, 0), Vec3(0, -90, 60)}) {
        const Quat world = QuatFromEulerDegrees(euler);
        c.SetRotation(world);
        ExpectSameRotation(c.Rotation(), world);
        ExpectNear(c.EulerAngles(), euler, 1e-3f);
    }
}

TEST_F(Transforms, SetParent_KeepsWorldPoseUnlessAskedNotTo) {
    GameObject* w = engine.CreateObject("W");
    Transform& t = w->GetTransform();
    t.SetPosition({5, 0, 0});
    t.SetEulerAngles({0, 45, 0});
    const Quat rotation = t.Rotation();

    w->SetParent(parent);
    EXPECT_EQ(w->Parent(), parent);
    ExpectNear(t.Position(), {5, 0, 0});
    ExpectSameRotation(t.Rotation(), rotation);
    // Keeping the world position means that the local one is recomputed as the same point seen
    // from the parent.
    ExpectNear(t.LocalPosition(), parent->GetTransform().InverseTransformPoint({5, 0, 0}));

    w->SetParent(nullptr);
    ExpectNear(t.Position(), {5, 0, 0});
    ExpectSameRotation(t.Rotation(), rotation);
    // An object taken out of its parent goes to the end of the scene's root list.
    EXPECT_EQ(engine.ActiveScene().Roots().back().get(), w);

    // With false the local values stay and the world pose changes: (5, 0, 0) becomes (10, 0, 0) by
    // scale, (0, 0, -10) by the turn, and (1, 2, -7) in the world.
    w->SetParent(parent, false);
    ExpectNear(t.LocalPosition(), {5, 0, 0});
    ExpectNear(t.Position(), parent->GetTransform().TransformPoint({5, 0, 0}));
}

// W itself stays switched on throughout; only its place under an inactive parent disables it.
// Moving it out enables it again, without a second Awake.
TEST_F(Transforms, SetParent_UnderInactiveParentDisablesComponents) {
    GameObject* w = engine.CreateObject("W");
    Record(*w, "W");
    parent->SetActive(false);
    Take();
    w->SetParent(parent);
    EXPECT_EQ(Take(), (CallLog{"W.OnDisable"}));
    w->SetParent(nullptr);
    EXPECT_EQ(Take(), (CallLog{"W.OnEnable"}));
}

TEST(EulerAngles, RoundTrip_WithinCanonicalRanges) {
    // Pitch within (-90, 90), yaw and roll within (-180, 180): at the bounds the angles have twins.
    for (const Vec3& degrees : {Vec3(0, 0, 0), Vec3(30, 45, 10), Vec3(-80, 170, -60), Vec3(45, -135, 179),
                                Vec3(10, -90, 0)}) {
        ExpectNear(EulerDegreesFromQuat(QuatFromEulerDegrees(degrees)), degrees, 1e-3f);
    }
}

TEST(EulerAngles, Order_RollThenPitchThenYaw) {
    struct Case {
        Vec3 degrees;
        Vec3 local;
        Vec3 world;
    };
    // The first two rows tell the orders apart. With yaw before pitch the first would end at +Y,
    // and with pitch before roll the second would end at +Y too.
    const Case cases[] = {
        {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // pitch leaves +X alone, then yaw turns it
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // roll turns +X up, then pitch tips it to +Z
        {{0, 0, 0}, {0, 0, -1}, {0, 0, -1}},
    };
    for (const Case& c : cases) ExpectNear(QuatFromEulerDegrees(c.degrees) * c.local, c.world);
}

TEST_F(Transforms, LookAt_TurnsForwardToTarget) {
    Transform& t = engine.CreateObject("Eye")->GetTransform();
    t.SetPosition({0, 1, 0});
    // The same object is turned again for each target, so the result must not depend on where it
    // looked before. The targets lie straight ahead, to the side, and off all three axes.
    for (const Vec3& target : {Vec3(0, 1, -10), Vec3(10, 1, 0), Vec3(3, 5, 4)}) {
        t.LookAt(target);
        // Forward has length 1, so the direction from the eye is normalized: for the last target,
        // (3, 4, 4) divided by the square root of 41.
        ExpectNear(t.Forward(), glm::normalize(target - Vec3(0, 1, 0)));
    }
}

}  // namespace
}  // namespace tusk
