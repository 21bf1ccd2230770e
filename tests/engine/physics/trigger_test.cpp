// Trigger contacts: enter, stay every step and exit, for objects moved by position (also in slow motion),
// from real shape overlaps, ended by disabling, deactivating or destroying either side.
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/physics_test.h"

namespace tusk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes down where its object was at each physics step.
class PositionLog : public Component {
public:
    // Runs once per physics step, so xs[n] is the object's x at step n, the numbering the Contact
    // entries use too.
    void FixedUpdate() override { xs.push_back(GetTransform().Position().x); }
    std::vector<float> xs;
};

// Switches its partner off from inside the Enter callback, so the pair has to end while its own
// contact is still being reported.
class DeactivateOnEnter : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.GetGameObject().SetActive(false); }
};

// Counts into the test's own variable: the component is gone with its object.
class DestroySelfOnEnter : public Component {
public:
    explicit DestroySelfOnEnter(int& enters) : enters(enters) {}
    void OnTriggerEnter(Collider&) override {
        ++enters;
        GetEngine().Destroy(&GetGameObject());
    }

private:
    // A reference, so the counter must outlive the component; the test keeps it as a local beside
    // the engine's objects.
    int& enters;
};

class TriggerTest : public PhysicsTest {
protected:
    // Both helpers return the collider, not the object; GetGameObject() leads back to the object
    // for recording or adding components.
    SphereCollider& Ball(const std::string& name, const Vec3& position, float radius, bool trigger) {
        auto& ball = *Spawn(name, position).AddComponent<SphereCollider>();
        ball.SetRadius(radius);
        ball.SetIsTrigger(trigger);
        return ball;
    }
    BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger) {
        auto& box = *Spawn(name, position).AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
};

// The calls one side gets from a pair that touched on steps first..last.
std::vector<Contact> EnterStayExit(const std::string& other, int first, int last) {
    // With first 2 and last 4 this gives Enter 2, Stay 3, Stay 4, Exit 5. When first equals last
    // there is no Stay. The Exit belongs to the first step without overlap.
    std::vector<Contact> calls{{"Enter", other, first}};
    for (int step = first + 1; step <= last; ++step) calls.push_back({"Stay", other, step});
    calls.push_back({"Exit", other, last + 1});
    return calls;
}

// The slow cases scale timeScale and fixedStep by the same 0.001 (0.02 becomes 0.00002), so a
// frame of real time holds as many physics steps as at normal speed.
struct Motion {
    const char* name;
    float timeScale;
    float fixedStep;
    bool kinematicBody;  // else the bullet has no Rigidbody at all
};

class TriggerMotionTest : public TriggerTest, public ::testing::WithParamInterface<Motion> {};

TEST_P(TriggerMotionTest, Trigger_EntersStaysEveryStepAndExits_WhenMovedByPosition) {
    engine.time.timeScale = GetParam().timeScale;
    engine.time.fixedDeltaTime = GetParam().fixedStep;
    // Moves of 0.1 from -3.05 take the ball from -0.65 to -0.55, either side of the 0.6 limit but
    // not on it, so rounding cannot decide whether a step counts as touching.
    SphereCollider& bullet = Ball("bullet", {-3.05f, 0, 0}, 0.1f, true);
    // The target has no Rigidbody, so in the position-only cases neither side has a body and the
    // pair must still be found.
    if (GetParam().kinematicBody) bullet.GetGameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto& track = *bullet.GetGameObject().AddComponent<PositionLog>();
    std::vector<Contact>& bulletCalls = Record(bullet.GetGameObject());
    GameObject& target = Box("target", {0, 0, 0}, Vec3(1), false).GetGameObject();
    std::vector<Contact>& targetCalls = Record(target);

    // 0.1 m per frame of real time, whatever the game speed: across the target and out again.
    for (int frame = 0; frame < 61; ++frame) {
        // The frame runs before the move: the first steps see the start position, and a new
        // position is seen from the next frame on.
        Frames(1);
        bullet.GetTransform().SetPosition(bullet.GetTransform().Position() + Vec3(0.1f, 0, 0));
    }

    // One log entry per step is what lets an index into xs stand for a step number below.
    ASSERT_EQ(track.xs.size(), static_cast<size_t>(Steps()));
    // The shapes overlap while the ball's centre is nearer than 0.6 m to the box's centre along x.
    int first = -1, last = -1;
    // The expected steps come from logged positions, not from frame numbers, because a frame need
    // not run exactly one step. x only grows, so the touching steps form one unbroken run.
    for (int step = 0; step < Steps(); ++step) {
        // 0.6 is the box's half width of 0.5 plus the ball's radius of 0.1.
        if (std::abs(track.xs[step]) >= 0.6f) continue;
        if (first < 0) first = step;
        last = step;
    }
    ASSERT_GE(first, 0);
    // The ball must also have left again, or there would be no step last + 1 to carry the Exit.
    ASSERT_LT(last + 1, Steps());
    EXPECT_EQ(bulletCalls, EnterStayExit("target", first, last));
    EXPECT_EQ(targetCalls, EnterStayExit("bullet", first, last));
}

INSTANTIATE_TEST_SUITE_P(Steps, TriggerMotionTest,
                         ::testing::Values(Motion{"NormalKinematic", 1, 0.02f, true},
                                           Motion{"NormalPositionOnly", 1, 0.02f, false},
                                           Motion{"SlowMotionKinematic", 0.001f, 0.00002f, true},
                                           Motion{"SlowMotionPositionOnly", 0.001f, 0.00002f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, Trigger_ReportsRealShapeOverlapsNotBoundingBoxes) {
    // Pairs whose bounding boxes overlap at the first place, and whose shapes overlap only at the second.
    Ball("ball zone", {0, 0, 0}, 1, true);
    // The centres are 1.6 * sqrt(2) = 2.26 apart, more than the radii's sum of 2, yet on each axis
    // the distance of 1.6 is below 2, so the bounding boxes overlap.
    SphereCollider& ball = Ball("ball", {1.6f, 1.6f, 0}, 1, false);
    BoxCollider& turned = Box("diamond zone", {20, 0, 0}, Vec3(2), true);
    turned.GetTransform().SetEulerAngles({0, 0, 45});
    // Turned by 45 degrees, the box reaches 1.41 along x and y, so the pebble's bounding box,
    // starting 1.0 from the centre, overlaps its bounds. Along the slanted face's normal the
    // pebble is 1.70 away, beyond the face at 1 plus the radius of 0.2.
    SphereCollider& pebble = Ball("pebble", {21.2f, 1.2f, 0}, 0.2f, false);
    std::vector<Contact>& ballCalls = Record(ball.GetGameObject());
    std::vector<Contact>& pebbleCalls = Record(pebble.GetGameObject());

    Frames(6);
    EXPECT_THAT(ballCalls, IsEmpty());
    EXPECT_THAT(pebbleCalls, IsEmpty());

    // Now the balls' centres are 1.70 apart, less than 2, and the pebble's centre is 0.85 along
    // the face normal, inside the box.
    ball.GetTransform().SetPosition({1.2f, 1.2f, 0});
    pebble.GetTransform().SetPosition({20.6f, 0.6f, 0});
    // Steps are numbered from 0, so the count so far is the number of the next step. It has to be
    // read before the frames run.
    const int next = Steps();
    Frames(2);
    ASSERT_FALSE(ballCalls.empty());
    ASSERT_FALSE(pebbleCalls.empty());
    // Only the first call is compared, since Stay calls may follow within the two frames.
    EXPECT_EQ(ballCalls.front(), (Contact{"Enter", "ball zone", next}));
    EXPECT_EQ(pebbleCalls.front(), (Contact{"Enter", "diamond zone", next}));
}

// Three colliders overlap at the origin and two are triggers, so silence can only come from their
// belonging to the same object or body.
TEST_F(TriggerTest, Trigger_DoesNotPairCollidersOfOneObjectOrOneBody) {
    GameObject& animal = Spawn("animal", {0, 0, 0});
    animal.AddComponent<Rigidbody>()->SetUseGravity(false);
    animal.AddComponent<BoxCollider>();
    animal.AddComponent<SphereCollider>()->SetIsTrigger(true);
    Spawn("sensor", {0, 0, 0}, &animal).AddComponent<SphereCollider>()->SetIsTrigger(true);
    std::vector<Contact>& calls = Record(animal);
    Frames(5);
    EXPECT_THAT(calls, IsEmpty());
}

enum class Side { Trigger, Other };
enum class Action { DisableCollider, Deactivate, Destroy };

struct Ending {
    const char* name;
    Side side;
    Action action;
};

class TriggerEndingTest : public TriggerTest, public ::testing::WithParamInterface<Ending> {};

// The ball sits in the middle of the zone and nothing moves it, so an Exit can only come from the
// action under test.
TEST_P(TriggerEndingTest, Trigger_ExitsAtOnceWhenEitherSideGoes_AndEntersAgainWhenBack) {
    BoxCollider& zone = Box("zone", {0, 0, 0}, Vec3(2), true);
    SphereCollider& target = Ball("target", {0, 0, 0}, 0.5f, false);
    std::vector<Contact>& zoneCalls = Record(zone.GetGameObject());
    std::vector<Contact>& targetCalls = Record(target.GetGameObject());
    Frames(3);
    ASSERT_THAT(zoneCalls, ElementsAre(Contact{"Enter", "target", 0}, Contact{"Stay", "target", 1}));

    const bool triggerGoes = GetParam().side == Side::Trigger;
    // The two colliders have different types; casting one to the base class lets the conditional
    // yield a single Collider reference.
    Collider& going = triggerGoes ? static_cast<Collider&>(zone) : target;
    std::vector<Contact>& goingCalls = triggerGoes ? zoneCalls : targetCalls;
    std::vector<Contact>& stayingCalls = triggerGoes ? targetCalls : zoneCalls;
    // Copied, because the object and its name are gone after Destroy while the checks still need
    // the name.
    const std::string goingName = going.GetGameObject().name;
    const std::string stayingName = triggerGoes ? "target" : "zone";
    const size_t goingBefore = goingCalls.size();

    switch (GetParam().action) {
        // No frame runs after disabling or deactivating, so the Exit checked below must have been
        // delivered within the call itself.
        case Action::DisableCollider: going.SetEnabled(false); break;
        case Action::Deactivate: going.GetGameObject().SetActive(false); break;
        case Action::Destroy:
            engine.Destroy(&going.GetGameObject());
            Frames(1);  // destruction comes at the end of the frame
            break;
    }
    // Stops here on an empty log, where back() would be undefined.
    ASSERT_FALSE(stayingCalls.empty());
    EXPECT_EQ(stayingCalls.back(), (Contact{"Exit", goingName, Steps()}));
    // Only a collider disabled on an active object still tells its own object.
    const std::vector<Contact> goingAfter(goingCalls.begin() + goingBefore, goingCalls.end());
    if (GetParam().action == Action::DisableCollider) {
        EXPECT_THAT(goingAfter, ElementsAre(Contact{"Exit", stayingName, Steps()}));
    } else {
        EXPECT_THAT(goingAfter, IsEmpty());
    }

    // Once the pair has ended, five more frames must bring neither a Stay nor a second Exit.
    const size_t stayingBefore = stayingCalls.size();
    Frames(5);
    EXPECT_EQ(stayingCalls.size(), stayingBefore);
    // A destroyed object cannot come back, and going now refers to a collider that no longer
    // exists.
    if (GetParam().action == Action::Destroy) return;

    if (GetParam().action == Action::DisableCollider) going.SetEnabled(true);
    if (GetParam().action == Action::Deactivate) going.GetGameObject().SetActive(true);
    const int back = Steps();
    // Measured again because disabling the collider added an Exit to this log after goingBefore
    // was taken.
    const size_t goingBack = goingCalls.size();
    Frames(2);
    ASSERT_GT(stayingCalls.size(), stayingBefore);
    ASSERT_GT(goingCalls.size(), goingBack);
    // Unlike the Exit, the new Enter waits for a physics step: the first one after the return.
    EXPECT_EQ(stayingCalls[stayingBefore], (Contact{"Enter", goingName, back}));
    EXPECT_EQ(goingCalls[goingBack], (Contact{"Enter", stayingName, back}));
}

INSTANTIATE_TEST_SUITE_P(
    Sides, TriggerEndingTest,
    ::testing::Values(Ending{"TriggerDisabled", Side::Trigger, Action::DisableCollider},
                      Ending{"OtherDisabled", Side::Other, Action::DisableCollider},
                      Ending{"TriggerDeactivated", Side::Trigger, Action::Deactivate},
                      Ending{"OtherDeactivated", Side::Other, Action::Deactivate},
                      Ending{"TriggerDestroyed", Side::Trigger, Action::Destroy},
                      Ending{"OtherDestroyed", Side::Other, Action::Destroy}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, Trigger_DeactivatingThePartnerInsideEnter_EndsThePairWithExit) {
    GameObject& zone = Box("zone", {0, 0, 0}, Vec3(2), true).GetGameObject();
    std::vector<Contact>& zoneCalls = Record(zone);
    zone.AddComponent<DeactivateOnEnter>();
    GameObject& target = Ball("target", {0, 0, 0}, 0.5f, false).GetGameObject();
    std::vector<Contact>& targetCalls = Record(target);
    Frames(6);
    // Both calls carry step 0, since the Exit is raised by the deactivation inside the Enter
    // callback.
    EXPECT_THAT(zoneCalls, ElementsAre(Contact{"Enter", "target", 0}, Contact{"Exit", "target", 0}));
    EXPECT_FALSE(target.ActiveSelf());
    // The target may or may not hear its own Enter before it is switched off; the loop accepts an
    // empty log and rules out Stay and Exit.
    for (const Contact& call : targetCalls) EXPECT_EQ(call.call, "Enter");
}

TEST_F(TriggerTest, Trigger_BulletDestroyingItselfOnEnter_EntersOnceThoughTouchingTwo) {
    // The bullet's radius of 0.3 reaches both the body, whose top is at y = 0, and the head, whose
    // lowest point is at 0.1.
    SphereCollider& bullet = Ball("bullet", {0, 0, 0}, 0.3f, true);
    int enters = 0;
    bullet.GetGameObject().AddComponent<DestroySelfOnEnter>(enters);
    std::vector<Contact>& bodyCalls = Record(Box("body", {0, -0.5f, 0}, Vec3(1), false).GetGameObject());
    std::vector<Contact>& headCalls = Record(Ball("head", {0, 0.3f, 0}, 0.2f, false).GetGameObject());
    Frames(4);
    EXPECT_EQ(enters, 1);
    // The Exit carries step 1, not 0, because the bullet goes at the end of the frame, when step 0
    // has already been counted.
    EXPECT_THAT(bodyCalls, ElementsAre(Contact{"Enter", "bullet", 0}, Contact{"Exit", "bullet", 1}));
    EXPECT_THAT(headCalls, ElementsAre(Contact{"Enter", "bullet", 0}, Contact{"Exit", "bullet", 1}));
}

}  // namespace
}  // namespace tusk::test
