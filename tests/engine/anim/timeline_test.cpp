// TimelinePlayer: tracks driving a camera and a sign, "stopped" at the end and after a jump to the end,
// game time, and playing when shown.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/timeline_player.h"
#include "tests/engine/anim/anim_world.h"

namespace tusk {
namespace {

class TimelineTest : public AnimWorld {
protected:
    // A 2 s intro: the camera slides 10 m along X and a sign shows from 0.5 s to 1 s.
    void SetUp() override {
        auto intro = std::make_shared<TimelineAsset>();
        intro->duration = 2;
        TimelineAsset::Track cameraTrack{"Camera"};
        cameraTrack.curves.position = KeyTrack({{0, Vec3(0, 2, 0)}, {2, Vec3(10, 2, 0)}});
        TimelineAsset::Track signTrack{"Sign"};
        signTrack.active = {{0.5f, 1.0f}};
        intro->tracks = {cameraTrack, signTrack};

        Open("Intro", [&](Scene& scene) {
            camera = scene.CreateObject("Main Camera");
            promo = scene.CreateObject("Promo");
            promo->SetActive(false);
            sign = scene.CreateObject("Sign", promo);
        });
        player = promo->AddComponent<TimelinePlayer>();
        player->timeline = intro;
        player->bindings = {{"Camera", camera}};
        player->stopped.AddListener([this](TimelinePlayer& who) { stops.push_back(&who); });
    }

    float CameraX() const { return camera->GetTransform().Position().x; }

    GameObject* camera = nullptr;
    GameObject* promo = nullptr;
    GameObject* sign = nullptr;
    TimelinePlayer* player = nullptr;
    std::vector<TimelinePlayer*> stops;
};

TEST_F(TimelineTest, ShowingItsObject_Plays_TracksDriveObjects) {
    Frames(10);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0);

    promo->SetActive(true);
    EXPECT_TRUE(player->IsPlaying());
    Frames(45);
    EXPECT_NEAR(player->Time(), 0.75, 1e-6);
    EXPECT_NEAR(CameraX(), 3.75f, 1e-3f);
    EXPECT_TRUE(sign->ActiveSelf());
    Frames(30);
    EXPECT_FALSE(sign->ActiveSelf());
    EXPECT_TRUE(stops.empty());
}

TEST_F(TimelineTest, Stopped_AtItsEnd_Once) {
    promo->SetActive(true);
    Frames(119);
    EXPECT_TRUE(stops.empty());
    Frames(2);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0], player);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(CameraX(), 10, 1e-4f) << "the last moment was applied";
    Frames(30);
    player->Stop();
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(TimelineTest, Stopped_AfterJumpToItsEnd) {
    promo->SetActive(true);
    Frames(30);
    // The rewarded skip: to the end, apply that moment, stop.
    player->SetTime(player->Duration());
    player->Evaluate();
    player->Stop();
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(CameraX(), 10, 1e-4f);
    Frames(10);
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_NEAR(CameraX(), 10, 1e-4f);
}

TEST_F(TimelineTest, GameSpeedZero_Freezes) {
    promo->SetActive(true);
    Frames(30);
    engine.time.timeScale = 0;
    Frames(300);
    EXPECT_NEAR(player->Time(), 0.5, 1e-6);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(stops.empty());
}

}  // namespace
}  // namespace tusk
