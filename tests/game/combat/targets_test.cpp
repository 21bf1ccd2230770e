// Hunting targets and the level: damage by hit kind, death, body removal, the census, the objective and clips.
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "game/combat/anim_without_animator.h"
#include "game/combat/i_damageable.h"
#include "game/mission/level.h"
#include "game/mission/game_manager.h"
#include "kit/path/waypoint_path.h"
#include "kit/path/waypoint_path_mover.h"
#include "tests/game/support/mission_world.h"

namespace tusk::test {
namespace {

using ::testing::HasSubstr;

// Drives a small hunting mission through its public surface and reads back counters, interface
// text, animation state and the win flag. A test opens the mission, optionally dressing the
// targets with extra components through a callback, then applies damage to targets and lets frames
// pass. Timing runs at 60 frames a second of game time, so a frame count converts directly into a
// delay. The damage amount alone decides the kind of hit, and a body leaves the census when it is
// removed, not when it dies.
std::shared_ptr<const AnimationClip> Clip(std::string name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = 1;
    clip->loop = true;
    return clip;
}

// Level 1 of a mission, shown and past its start-up census.
class HuntingTargets : public MissionWorld {
protected:
    // The level choice is stored before the mission opens, so the mission finds it there. Anything
    // set through the setup is in place before the two frames run, and so before the start-up
    // census.
    void Open(HuntingSetup setup = {}) {
        store.SetInt("LevelSelected", 1);
        OpenHunting(setup);
        Frames(2);
    }
    // Dereferences the shared instance, so it is to be called after Open, when the level has
    // registered itself.
    Level& ShownLevel() { return *Level::instance; }
};

// A target starts with 100 health, so all five rows kill. Exactly 200 counts as a body shot and
// exactly 201 as a head shot; 100 and 1000 kill as well but raise neither counter, which shows
// that the amounts are matched by equality and not as thresholds.
TEST_F(HuntingTargets, Damage_CountsTheKillByItsExactAmount) {
    const struct {
        std::vector<float> hits;
        int bodyShots;
        int headShots;
        const char* indicator;  // shown on the kill, or nullptr
    } cases[] = {{{200}, 1, 0, "Body Shot"}, {{201}, 0, 1, "Head Shot"}, {{50, 50}, 0, 0, nullptr},
                 {{100}, 0, 0, nullptr},    {{1000}, 0, 0, nullptr}};
    for (const auto& c : cases) {
        // Opening the mission again for each row starts the counters from zero: the 201 row
        // expects no body shots although the 200 row before it scored one.
        Open();
        IDamageable& target = *Targets().front();
        // Applies the hits before the last, which must leave the target alive. For {50, 50} that
        // is one hit of 50; for a single hit the loop does not run.
        for (size_t i = 0; i + 1 < c.hits.size(); ++i) target.ApplyDamage(c.hits[i]);
        EXPECT_FALSE(target.IsDead);
        target.ApplyDamage(c.hits.back());
        EXPECT_TRUE(target.IsDead);
        // The target keeps the amount of the latest hit and not a sum, so {50, 50} leaves 50 here.
        EXPECT_EQ(target.damageGet, c.hits.back());
        EXPECT_EQ(Mission().bodyShotsC, c.bodyShots) << c.hits.back();
        EXPECT_EQ(Mission().headShotsC, c.headShots) << c.hits.back();
        // The null test comes first because a std::string must not be built from a null pointer; a
        // null indicator thus expects both labels hidden.
        EXPECT_EQ(Shown("Body Shot"), c.indicator && std::string(c.indicator) == "Body Shot");
        EXPECT_EQ(Shown("Head Shot"), c.indicator && std::string(c.indicator) == "Head Shot");
        EXPECT_FALSE(target.EnemyCollider->IsEnabled());
    }
}

TEST_F(HuntingTargets, DeadTarget_TakesDamageButDiesAndCountsOnce) {
    Open();
    IDamageable& target = *Targets().front();
    target.ApplyDamage(200);
    target.ApplyDamage(201);
    // Health is not clamped at zero: it goes from 100 to -100 and then to -301. The head shot
    // counter stays at zero because the second hit lands after the death.
    EXPECT_FLOAT_EQ(target.TotalHealth, 100 - 200 - 201);
    EXPECT_EQ(Mission().bodyShotsC, 1);
    EXPECT_EQ(Mission().headShotsC, 0);
}

TEST_F(HuntingTargets, DeadBody_IsRemovedThreeGameSecondsLaterAndTheCountFalls) {
    Open();
    IDamageable& target = *Targets().front();
    GameObject& body = target.GetGameObject();
    target.ApplyDamage(200);
    engine.time.timeScale = 0;  // removal waits on game time
    // Five seconds of frames exceed the three-second delay, so a timer running on real time would
    // have removed the body by now.
    Seconds(5);
    EXPECT_TRUE(body.ActiveSelf());
    engine.time.timeScale = 1;
    // The two waits bracket the delay: 2.9 s is still short of it, and 2.9 + 0.15 = 3.05 s is past
    // it. Until then the dead target still counts as remaining.
    Seconds(2.9);
    EXPECT_TRUE(body.ActiveSelf());
    EXPECT_EQ(ShownLevel().RemainingEnemies, 2);
    Seconds(0.15);
    EXPECT_FALSE(body.ActiveSelf());
    EXPECT_EQ(ShownLevel().RemainingEnemies, 1);
    EXPECT_EQ(TextOf("Enemies Left"), "1 / 2");
    EXPECT_FALSE(Mission().HasWon);
}

TEST_F(HuntingTargets, Death_StopsTheMoverAndPlaysTheAnimatorsDeadTrigger) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Idle", Clip("idle")}, {"Dead", Clip("fall")}};
    controller->defaultState = "Idle";
    // This is the controller's one transition, so finding the animator in Dead afterwards means
    // the death set it off.
    controller->transitions = {{"", "Dead", "Dead", 0}};
    Open({.dressTarget = [&](GameObject& target, int, int) {
        target.AddComponent<Animator>()->controller = controller;
        auto* path = target.AddComponent<WaypointPath>();
        path->points = {{0, 0, 0}, {0, 0, 100}};
        auto* mover = target.AddComponent<WaypointPathMover>();
        mover->path = path;
        mover->playOnStart = true;
    }});
    IDamageable& target = *Targets().front();
    EXPECT_EQ(target.EnemyAnimator->CurrentState(), "Idle");
    EXPECT_TRUE(target.MyMove->IsMoving());
    target.ApplyDamage(200);
    // The animator is read after a frame has run, which gives it an update in which to change
    // state. The clip player in the next test is read right after the hit.
    Frames(1);
    EXPECT_EQ(target.EnemyAnimator->CurrentState(), "Dead");
    EXPECT_FALSE(target.MyMove->IsMoving());
}

TEST_F(HuntingTargets, Death_WithoutAnimator_PlaysClipOneOfTheClipPlayer) {
    Open({.dressTarget = [](GameObject& target, int, int) {
        auto* player = target.AddComponent<ClipPlayer>();
        auto* clips = target.AddComponent<AnimWithoutAnimator>();
        clips->animationClips = {Clip("run"), Clip("death")};
        // Both components get the same list, so the clip chosen by index on one side is also known
        // to the player. Index 0 is already playing after Open, and a death moves to index 1.
        player->clips = clips->animationClips;
    }});
    IDamageable& target = *Targets().front();
    ClipPlayer& player = *target.GetGameObject().GetComponent<ClipPlayer>();
    EXPECT_EQ(player.PlayingName(), "run");
    target.ApplyDamage(201);
    EXPECT_EQ(player.PlayingName(), "death");
}

TEST_F(HuntingTargets, PlayAnimationByIndex_OutOfRange_WarnsAndKeepsTheCurrentClip) {
    Open({.dressTarget = [](GameObject& target, int, int) {
        auto* player = target.AddComponent<ClipPlayer>();
        auto* clips = target.AddComponent<AnimWithoutAnimator>();
        clips->animationClips = {Clip("idle"), Clip("death"), Clip("arrive")};
        player->clips = clips->animationClips;
    }});
    GameObject& target = Targets().front()->GetGameObject();
    AnimWithoutAnimator& clips = *target.GetComponent<AnimWithoutAnimator>();
    // With three clips the valid indices are 0 to 2, so 3 is the first one too high and -1 the
    // first one too low.
    for (int index : {3, -1}) {
        // Empties the log first, so the warning found below must come from this call and not from
        // the previous pass.
        log::TakeRecent();
        clips.PlayAnimationByIndex(index);
        EXPECT_THAT(log::TakeRecent(), HasSubstr("Animation component, animation clips, or index out of range.\n"));
        EXPECT_EQ(target.GetComponent<ClipPlayer>()->PlayingName(), "idle");
    }
    clips.PlayAnimationByIndex(2);
    EXPECT_EQ(target.GetComponent<ClipPlayer>()->PlayingName(), "arrive");
}

TEST_F(HuntingTargets, DeathSound_PlaysOneGameSecondAfterDeath) {
    UseAudio();
    Open({.dressTarget = [](GameObject& target, int, int) {
        target.AddComponent<AudioSource>();
        target.GetComponent<IDamageable>()->DeathSound = "tick";
    }});
    IDamageable& target = *Targets().front();
    target.ApplyDamage(200);
    // The limit of 120 frames is twice the expected wait; one second is 60 frames, with one frame
    // of tolerance for where the timer starts.
    const int frames = FramesUntil([&] { return target.AudioS->IsPlaying(); }, 120);
    EXPECT_NEAR(frames, 60, 1);
}

TEST_F(HuntingTargets, Census_TwoTargetsShotApart_WinsAtTheSecondRemoval) {
    Open();
    std::vector<IDamageable*> targets = Targets();
    targets[0]->ApplyDamage(200);
    Seconds(1);
    // The first body still counts: the second shot is not a last-target shot.
    EXPECT_EQ(ShownLevel().RemainingEnemies, 2);
    targets[1]->ApplyDamage(201);
    const int firstRemoval = FramesUntil([&] { return ShownLevel().RemainingEnemies == 1; });
    // The first shot fell 60 frames before the second, so its 180-frame delay ends 120 frames from
    // here. The second body follows 60 frames later, and the mission is won at that point, not at
    // the second shot.
    EXPECT_NEAR(firstRemoval, 120, 1);
    EXPECT_FALSE(Mission().HasWon);
    const int secondRemoval = FramesUntil([&] { return ShownLevel().RemainingEnemies == 0; });
    EXPECT_NEAR(secondRemoval, 60, 1);
    EXPECT_TRUE(Mission().HasWon);
    EXPECT_EQ(TextOf("Enemies Left"), "0 / 2");
}

TEST_F(HuntingTargets, Census_CountsOnlyActiveTargets) {
    // The callback switches off the third target before the census, so 3 - 1 = 2 is both the
    // remaining count and the total.
    Open({.targetsPerLevel = 3,
          .dressTarget = [](GameObject& target, int, int index) { target.SetActive(index != 2); }});
    EXPECT_EQ(ShownLevel().RemainingEnemies, 2);
    EXPECT_EQ(Mission().TotalEnemies, 2);
    EXPECT_EQ(TextOf("Enemies Left"), "2 / 2");
}

TEST_F(HuntingTargets, LevelWithoutTargets_IsWonAtItsStart) {
    Open({.targetsPerLevel = 0});
    EXPECT_TRUE(Mission().HasWon);
}

TEST_F(HuntingTargets, Level_BecomesTheInstanceAndSpawnsThePlayerWhenFirstShown) {
    Open();
    EXPECT_EQ(Level::instance.Get(), Named("Level 1").GetComponent<Level>());
    EXPECT_EQ(player.built, 1);
    const Vec3 at = Named("Player").GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.z, 5);
    EXPECT_EQ(TextOf("Hint Text"), "Hint 1");
}

TEST_F(HuntingTargets, Objective_IsTypedOneCharacterPerStepThenTheOkButtonShows) {
    Open({.objective = "Shoot 2 deer \u2014 quick"});  // 20 characters, the dash three bytes
    // Twenty steps of three frames give 60. Typing by bytes would need 22 steps, or 66 frames, and
    // fall outside the tolerance.
    const int frames = FramesUntil([&] { return Shown("Okay Button"); });
    // Begun the frame before Open returned: 20 steps of 0.05 s make 1 s of game time.
    EXPECT_NEAR(frames + 1, 60, 1);
    EXPECT_EQ(TextOf("Objective Text"), "Shoot 2 deer \u2014 quick");
}

TEST_F(HuntingTargets, Objective_TypingShowsWholeCharactersOnly) {
    Open({.objective = "\u00fcber \u2014"});
    std::vector<std::string> seen;
    FramesUntil([&] {
        // Stores the text only when it differs from the last one seen, so the frames between two
        // steps add nothing. A character cut in the middle of its bytes would show up as an extra
        // entry.
        if (seen.empty() || seen.back() != TextOf("Objective Text")) seen.push_back(TextOf("Objective Text"));
        return Shown("Okay Button");
    });
    EXPECT_THAT(seen, ::testing::ElementsAre("\u00fc", "\u00fcb", "\u00fcbe", "\u00fcber", "\u00fcber ", "\u00fcber \u2014"));
}

}  // namespace
}  // namespace tusk::test
