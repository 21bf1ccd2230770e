// Tests for the player mount: the share of the gap closed per frame, a moving vehicle, and absent references.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "game/cinematics/mount_player_to_jeep.h"

namespace tusk::test {
namespace {

// Drives its object along +X in Update, as a vehicle ride does.
class Drive final : public Component {
public:
    float speed = 5;  // metres per game second

protected:
    void Update() override {
        Transform& transform = GetTransform();
        transform.SetPosition(transform.Position() + Vec3(speed * GetEngine().time.deltaTime, 0, 0));
    }
};

class Mount : public ::testing::Test {
protected:
    Mount() {
        player = engine.CreateObject("Player");
        vehicle = engine.CreateObject("Jeep");
        mountPoint = engine.CreateObject("Seat", vehicle);
        mountPoint->GetTransform().SetLocalPosition({0, 1, 0});
        mount = vehicle->AddComponent<MountPlayerToJeep>();
        mount->player = player;
        mount->mountPoint = mountPoint;
        // A first frame of no length: the clock has not moved, so nothing does.
        engine.Frame();
    }

    void Frame(double seconds) {
        clock.Advance(seconds);
        engine.Frame();
    }
    Vec3 PlayerAt() const { return player->GetTransform().Position(); }

    ManualClock clock;
    Engine engine{clock};
    GameObject* player;
    GameObject* vehicle;
    GameObject* mountPoint;
    MountPlayerToJeep* mount;
};

TEST_F(Mount, EachFrame_ClosesTwentyTimesTheFrameTimeOfTheGap_AtMostAll) {
    struct Case {
        double frameSeconds;
        float timeScale;
        float share;
    };
    const Case cases[] = {
        {0.01, 1, 0.2f}, {0.02, 1, 0.4f}, {0.05, 1, 1}, {0.1, 1, 1}, {0.02, 0.5f, 0.2f}, {0.02, 0, 0},
    };
    const Quat turned = QuatFromEulerDegrees({0, 70, 0});
    for (const Case& c : cases) {
        player->GetTransform().SetPosition({0, 0, 0});
        player->GetTransform().SetRotation(turned);
        mountPoint->GetTransform().SetPosition({10, 2, -4});
        engine.time.timeScale = c.timeScale;
        Frame(c.frameSeconds);
        const Vec3 expected = Vec3(10, 2, -4) * c.share;
        EXPECT_NEAR(glm::distance(PlayerAt(), expected), 0, 1e-4) << c.frameSeconds << " s at speed " << c.timeScale;
        EXPECT_NEAR(glm::dot(player->GetTransform().Rotation(), turned), 1, 1e-5) << "the look is the player's";
    }
}

TEST_F(Mount, MovingVehicle_FollowsThisFramesSeat_WithASteadyLag) {
    vehicle->AddComponent<Drive>();
    player->GetTransform().SetPosition({0, 0, 0});
    for (int frame = 0; frame < 60; ++frame) Frame(0.02);
    const Vec3 seat = mountPoint->GetTransform().Position();
    EXPECT_NEAR(seat.x, 5 * 0.02 * 60, 1e-3);
    // Gap g before the ease, after the jeep's step of v*dt: g = (g + v dt)(1 - t), so g = v dt (1 - t) / t.
    // Following last frame's seat instead would leave v dt / t behind.
    EXPECT_NEAR(seat.x - PlayerAt().x, 5 * 0.02 * 0.6f / 0.4f, 1e-3);
    EXPECT_NEAR(PlayerAt().y, 1, 1e-3) << "the height gap has closed";
}

TEST_F(Mount, AbsentPlayerOrMountPoint_MovesNothing) {
    mountPoint->GetTransform().SetPosition({3, 0, 0});
    mount->player = {};
    Frame(0.02);
    EXPECT_EQ(PlayerAt(), Vec3(0, 0, 0));

    mount->player = player;
    engine.Destroy(mountPoint);  // gone at the end of this frame, after the follow has run once more
    Frame(0.02);
    ASSERT_FALSE(mount->mountPoint) << "a destroyed mount point reads as absent";
    const Vec3 left = PlayerAt();
    Frame(0.02);
    EXPECT_EQ(PlayerAt(), left);
}

}  // namespace
}  // namespace tusk::test
