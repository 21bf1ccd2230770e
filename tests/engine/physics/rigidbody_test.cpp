// Rigid bodies: falling and resting, gravity and kinematic settings, pushes in each force mode at any step length.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/physics_test.h"

namespace tusk::test {
namespace {

// Runs rigid bodies through real physics steps and compares their motion with simple formulas. The
// helpers make a ball with its body and collider and advance time by one step, so that a push can
// be measured before anything else acts on it. Pushes are given before the step that applies them,
// and velocities are read after it. Gravity is switched off where a push is measured, because it
// would add to the result.
class RigidbodyTest : public PhysicsTest {
protected:
    Rigidbody& Ball(const std::string& name, const Vec3& position, float mass = 1) {
        GameObject& object = Spawn(name, position);
        auto& body = *object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        object.AddComponent<SphereCollider>()->SetRadius(0.5f);
        return body;
    }
    // Runs frames until exactly one more physics step has happened.
    void OneStep() {
        // A frame is shorter than a step here, so one or two frames are needed and no frame can
        // bring more than one step. The target is copied first, since Steps returns a reference to
        // the running count.
        const int target = Steps() + 1;
        while (Steps() < target) Frames(1);
    }
};

TEST_F(RigidbodyTest, Rigidbody_FallsRestsOnGroundAndCarriesItsChildColliders) {
    // The floor is 1 m thick and centred at -0.5, so its top is at y = 0 and the ball rests with
    // its centre at 0.5.
    Spawn("floor", {0, -0.5f, 0}).AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    Rigidbody& ball = Ball("ball", {0, 5, 0});
    // Starts 1 m above the ball's centre and has no body of its own, so it must ride down with the
    // ball.
    GameObject& mast = Spawn("mast", {0, 6, 0}, &ball.GetGameObject());
    mast.AddComponent<BoxCollider>()->SetSize(Vec3(0.2f));

    // Three seconds: the fall of 4.5 m takes just under one, and the rest is time to settle.
    Frames(180);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(ball.Velocity()), 0.05f);
    const std::optional<RaycastHit> top = physics.Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->object, &mast);
    EXPECT_EQ(top->rigidbody, &ball);
    // The ball rests at 0.5, the mast's centre is 1 m higher and half its size is 0.1, which makes
    // 1.6.
    EXPECT_NEAR(top->point.y, 1.6f, 0.02f);

    // Set by position, it falls on from there.
    ball.GetTransform().SetPosition({8, 3, 0});
    // From rest, one step of 0.02 s drops the ball about 4 mm, so it must be just below 3. A ball
    // still held at its old place or at rest would fail.
    OneStep();
    EXPECT_NEAR(ball.GetTransform().Position().x, 8, 1e-4f);
    EXPECT_LT(ball.GetTransform().Position().y, 3);
    EXPECT_GT(ball.GetTransform().Position().y, 2.9f);
}

TEST_F(RigidbodyTest, Rigidbody_FallsOnlyWhenDynamicWithGravity) {
    Rigidbody& falling = Ball("falling", {0, 5, 0});
    Ball("floating", {10, 5, 0}).SetUseGravity(false);
    Ball("kinematic", {20, 5, 0}).SetIsKinematic(true);
    Frames(60);
    // After one second without a floor the drop is 0.5 × 9.81 = 4.9 m. Moving in steps differs a
    // little from the formula, hence the wide tolerance; for the velocity it is about one step of
    // gravity, 9.81 × 0.02 = 0.196.
    EXPECT_NEAR(falling.GetTransform().Position().y, 5 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 0.2f);
    EXPECT_FLOAT_EQ(engine.Find("floating")->GetTransform().Position().y, 5);
    EXPECT_FLOAT_EQ(engine.Find("kinematic")->GetTransform().Position().y, 5);
}

TEST_F(RigidbodyTest, Rigidbody_ForceModesChangeVelocityAsTheySay) {
    struct Case {
        const char* name;
        ForceMode mode;
        float push;      // along +x, on a 2 kg ball
        float velocity;  // after one 0.02 s step
    };
    // On 2 kg over 0.02 s, the force gives 100 × 0.02 / 2 = 1 m/s and the acceleration 50 × 0.02 =
    // 1 whatever the mass. The impulse gives 4 / 2 = 2 without regard to the step, and the
    // velocity change is taken as it is.
    const Case cases[] = {
        {"force over the step", ForceMode::Force, 100, 100 * 0.02f / 2},
        {"acceleration over the step", ForceMode::Acceleration, 50, 50 * 0.02f},
        {"impulse", ForceMode::Impulse, 4, 4 / 2.0f},
        {"velocity change", ForceMode::VelocityChange, 3, 3},
    };
    std::vector<Rigidbody*> balls;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Balls 10 m apart cannot touch, so a single step can test all the modes together.
        balls.push_back(&Ball(cases[i].name, {10.0f * i, 0, 0}, 2));
        balls.back()->SetUseGravity(false);
        balls.back()->AddForce({cases[i].push, 0, 0}, cases[i].mode);
    }
    OneStep();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(balls[i]->Velocity().x, cases[i].velocity, 1e-4f);
        // A push without a position acts at the centre of mass and must not turn the ball.
        EXPECT_NEAR(glm::length(balls[i]->AngularVelocity()), 0, 1e-6f);
    }
    OneStep();  // a force lasts one step only
    // If the force were kept for the second step, the velocity would be 2 m/s and not 1.
    EXPECT_NEAR(balls[0]->Velocity().x, cases[0].velocity, 1e-4f);
}

TEST_F(RigidbodyTest, Rigidbody_PushOffCentreAlsoTurnsIt) {
    Rigidbody& ball = Ball("ball", {0, 0, 0}, 2);
    ball.SetUseGravity(false);
    // The impulse of 2 on 2 kg gives 1 m/s wherever it acts. Applied 0.5 m above the centre it
    // also gives a turning impulse of 0.5 × 2 = 1 about -z.
    ball.AddForceAtPosition({2, 0, 0}, {0, 0.5f, 0}, ForceMode::Impulse);
    OneStep();
    EXPECT_NEAR(ball.Velocity().x, 1, 1e-4f);
    // Pushed along +x above its centre, it rolls forward about -z.
    EXPECT_LT(ball.AngularVelocity().z, -0.1f);
    EXPECT_NEAR(ball.AngularVelocity().x, 0, 1e-5f);
    EXPECT_NEAR(ball.AngularVelocity().y, 0, 1e-5f);
}

// The time scale and the fixed step that go together in one run. Slow motion makes both a thousand
// times smaller, so a frame still covers the same share of a step and OneStep needs no more frames
// than usual.
struct StepLength {
    const char* name;
    float timeScale;
    float fixedStep;
};

class RigidbodyStepTest : public RigidbodyTest, public ::testing::WithParamInterface<StepLength> {};

// The kit pushes with force / (step × 100) over one step: the same change of velocity at any step length.
TEST_P(RigidbodyStepTest, Rigidbody_StepScaledPushGivesTheSameVelocity) {
    // Both are set before the first frame, so the only step measured already has the new length.
    engine.time.timeScale = GetParam().timeScale;
    engine.time.fixedDeltaTime = GetParam().fixedStep;
    Rigidbody& ball = Ball("ball", {0, 0, 0}, 2);
    ball.SetUseGravity(false);
    const float weaponForce = 300;
    // At 0.02 s the force is 300 / 2 = 150 and gives 150 × 0.02 / 2 = 1.5 m/s. At 0.00002 s it is
    // 150000 and gives 1.5 again, because the step cancels out.
    ball.AddForceAtPosition(Vec3(1, 0, 0) * (weaponForce / (GetParam().fixedStep * 100)), {0, 0, 0});
    OneStep();
    EXPECT_NEAR(ball.Velocity().x, weaponForce / (100 * 2), 1e-3f);
}

// The names become part of the test names, where the test library accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lengths, RigidbodyStepTest,
                         ::testing::Values(StepLength{"Normal", 1, 0.02f}, StepLength{"SlowMotion", 0.001f, 0.00002f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tusk::test
