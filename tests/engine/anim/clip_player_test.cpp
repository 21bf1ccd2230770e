// ClipPlayer: playing clips by name, switching, fading, looping, holding the end, and the unknown-name warning.
#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "tests/engine/anim/anim_world.h"

namespace tusk {
namespace {

// Plays clips on a deer and checks where they are by the pitch of the part they turn, as each clip
// maps time to angle in a straight line. SetUp leaves walk half a second in, at 15 degrees, and
// the expected angles count on from there. Frames last 1/60 s, so 15 of them are a quarter of a
// second.
class ClipPlayerTest : public AnimWorld {
protected:
    void SetUp() override {
        deer = MakeDeer();
        leg = deer->FindChild("Leg_FL");
        player = deer->AddComponent<ClipPlayer>();
        // The ranges do not overlap: walk covers 0 to 30 degrees and run 40 to 80, so the angle
        // also tells which clip is playing.
        player->clips = {Swing("walk", "Leg_FL", 0, 30, 1, true), Swing("run", "Leg_FL", 40, 80, 1, true)};
        player->clip = player->clips[0];
        Frames(30);  // walk plays from the first frame: 0.5 s in
    }

    GameObject* deer = nullptr;
    GameObject* leg = nullptr;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, PlaysAutomatically_SwitchesToNamedClipFromItsStart) {
    EXPECT_TRUE(player->IsPlaying("walk"));
    EXPECT_NEAR(PitchOf(*leg), 15, 0.1);

    EXPECT_TRUE(player->Play("run"));
    Frames(15);
    EXPECT_TRUE(player->IsPlaying("run"));
    EXPECT_FALSE(player->IsPlaying("walk"));
    // Run started at 0: a quarter of the way from 40 to 80 is 50. Taking over walk's time would
    // give 70.
    EXPECT_NEAR(PitchOf(*leg), 50, 0.1);
}

TEST_F(ClipPlayerTest, Play_ClipAlreadyPlaying_GoesOnWithoutRewinding) {
    EXPECT_TRUE(player->Play("walk"));
    Frames(6);
    // 36 frames in all are 0.6 s, and 0.6 of 30 is 18; a rewind would give 3.
    EXPECT_NEAR(PitchOf(*leg), 18, 0.1);
}

TEST_F(ClipPlayerTest, Play_UnknownName_WarnsAndKeepsItsClip) {
    log::TakeRecent();
    EXPECT_FALSE(player->Play("gallop"));
    EXPECT_NE(log::TakeRecent().find("ClipPlayer on \"Deer\" has no clip named \"gallop\""), std::string::npos);
    Frames(6);
    EXPECT_TRUE(player->IsPlaying("walk"));
    EXPECT_NEAR(PitchOf(*leg), 18, 0.1);
}

TEST_F(ClipPlayerTest, AddedName_PlaysThatClip) {
    // Added under a name other than the clip's own, and found by the added one.
    player->AddClip(Swing("fall", "Body", 0, 60, 0.5f, false), "Death");
    EXPECT_TRUE(player->Play("Death"));
    Frames(15);
    EXPECT_NEAR(PitchOf(*deer->FindChild("Body")), 30, 0.1);
}

TEST_F(ClipPlayerTest, NonLoopingClip_HoldsItsLastPoseAndEnds) {
    player->AddClip(Swing("fall", "Leg_FL", 0, 60, 0.5f, false), "fall");
    player->Play("fall");
    Frames(60);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(PitchOf(*leg), 60, 0.1);
}

TEST_F(ClipPlayerTest, LoopingRotor_TurnsRightRound) {
    auto rotor = std::make_shared<AnimationClip>();
    rotor->name = "spin";
    rotor->length = 1;
    rotor->loop = true;
    TransformCurves yaw;
    // 0 and 360 degrees are the same orientation, so the angles must be blended, not the end
    // orientations, or the body would stand still.
    yaw.rotation = KeyTrack({{0, Vec3(0)}, {1, Vec3(0, 360, 0)}});
    rotor->curves.push_back({"Body", yaw});
    player->AddClip(rotor, "spin");
    player->Play("spin");
    const Transform& body = deer->FindChild("Body")->GetTransform();
    struct Moment {
        int frames;
        Vec3 forward;
    };
    // A quarter turn left, then three quarters, then round past the start to a quarter again.
    for (const Moment m : {Moment{15, Vec3(-1, 0, 0)}, Moment{30, Vec3(1, 0, 0)}, Moment{30, Vec3(-1, 0, 0)}}) {
        Frames(m.frames);
        const Vec3 forward = body.LocalRotation() * Vec3(0, 0, -1);
        EXPECT_NEAR(glm::distance(forward, m.forward), 0, 1e-3) << "after " << m.frames << " more frames";
    }
}

TEST_F(ClipPlayerTest, CrossFade_BlendsThenPlaysTheNewClip) {
    EXPECT_TRUE(player->CrossFade("run", 0.5f));
    Frames(15);  // halfway: walk at 0.75 s (22.5) and run at 0.25 s (50), each half
    EXPECT_NEAR(PitchOf(*leg), (22.5 + 50) / 2, 0.2);
    // The fade ended after 30 frames. Run has now played 45, or 0.75 s, which gives 40 + 0.75 * 40
    // = 70.
    Frames(30);
    EXPECT_NEAR(PitchOf(*leg), 70, 0.1);
}

TEST_F(ClipPlayerTest, GameSpeedZero_HoldsThePose) {
    engine.time.timeScale = 0;
    Frames(30);
    EXPECT_NEAR(PitchOf(*leg), 15, 0.1);
}

}  // namespace
}  // namespace tusk
