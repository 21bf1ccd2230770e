// Tests for the player's body: standing on the ground, walking, running, walls and steps.
#include <gtest/gtest.h>

#include "kit/player/player_body.h"
#include "tests/kit/kit_world.h"

namespace tusk::test {
namespace {

class Body : public KitWorld {
protected:
    Body() {
        Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
        GameObject& player = Spawn("Player", {0, 3, 0});
        player.layer = IgnoreRaycastLayer;
        body = player.AddComponent<PlayerBody>();
    }

    Vec3 Where() const { return body->GetTransform().Position(); }

    PlayerBody* body;
};

TEST_F(Body, FallsWithGravity_AndStandsOnTheGround) {
    Frames(10);
    EXPECT_LT(Where().y, 3);
    EXPECT_FALSE(body->IsGrounded());
    Seconds(1.5);
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_NEAR(Where().y, 0, 1e-3);
}

TEST_F(Body, WalksAndRunsAlongItsFacing) {
    Seconds(1.5);
    body->GetTransform().SetEulerAngles({0, 90, 0});  // facing -X
    body->SetMoveInput({0, 1}, false);
    Seconds(1);
    EXPECT_NEAR(Where().x, -body->walkSpeed, 0.1f);
    body->SetMoveInput({0, 1}, true);
    Seconds(1);
    EXPECT_NEAR(Where().x, -body->walkSpeed - body->runSpeed, 0.15f);
    EXPECT_NEAR(Where().z, 0, 1e-3);
}

TEST_F(Body, StopsAtWalls_SlidesAlongThem_AndStepsOntoLowLedges) {
    Seconds(1.5);
    Box("Wall", {0, 1.5f, -3}, {20, 3, 1});
    body->SetMoveInput({0.6f, 0.8f}, false);  // forward into the wall, and to the right
    Seconds(2);
    EXPECT_NEAR(Where().z, -2.5f + body->radius, 0.05f) << "stopped at the wall's face";
    EXPECT_GT(Where().x, 2.0f) << "slid along it";

    Box("Step", {0, 0.15f, 3}, {20, 0.3f, 4});
    body->GetTransform().SetPosition({0, 0, 0});
    body->SetMoveInput({0, -1}, false);  // backward, onto the step at +Z
    Seconds(1);
    EXPECT_NEAR(Where().y, 0.3f, 1e-3);
}

}  // namespace
}  // namespace tusk::test
