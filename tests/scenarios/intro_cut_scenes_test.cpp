// The hunting levels' intro cut-scenes in the real content: an animal scene for every level, nothing in it
// to shoot or count, its camera drawing, and its players' clips, sounds and paths wired and playing.
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/cinematics/cut_scene_animator_spline.h"
#include "game/cinematics/cut_scene_hunt_spline.h"
#include "game/combat/i_damageable.h"
#include "game/mission/game_manager.h"
#include "kit/path/waypoint_path_mover.h"
#include "tests/scenarios/hunt_world.h"

namespace tusk::test {
namespace {

// What a cut-scene's step has set going: clip players on named clips, sounds, path movers on the move.
struct Step {
    std::vector<std::pair<ClipPlayer*, std::string>> clips;
    std::vector<AudioSource*> sounds;
    std::vector<WaypointPathMover*> moving;
    std::vector<WaypointPathMover*> holding;
};

std::string NameOf(const cut_scene::Clips& clips, int index) {
    const auto clip = At(clips, index);
    return clip ? clip->name : "(no clip " + std::to_string(index) + ")";
}

// What the player in `cut` has going 0.3 s, 2.1 s and 4.3 s after it starts, each just after one of its
// steps, so that even a short sound is still heard.
std::vector<Step> StepsOf(GameObject& cut) {
    if (auto* hunt = cut.GetComponentInChildren<CutSceneHuntSpline>(true)) {
        Step first{{{hunt->anim1.Get(), NameOf(hunt->animationClips1, 0)}}, {hunt->audioS1.Get()}};
        Step second{{{hunt->anim2.Get(), NameOf(hunt->animationClips2, 0)}}};
        Step off{{{hunt->anim1.Get(), NameOf(hunt->animationClips1, 1)},
                  {hunt->anim2.Get(), NameOf(hunt->animationClips2, 1)},
                  {hunt->anim3.Get(), NameOf(hunt->animationClips1, 1)},
                  {hunt->anim4.Get(), NameOf(hunt->animationClips1, 1)}},
                 {hunt->audioS2.Get()},
                 {hunt->splineM1.Get(), hunt->splineM2.Get(), hunt->splineM3.Get(), hunt->splineM4.Get()}};
        return {first, second, off};
    }
    auto* one = cut.GetComponentInChildren<CutSceneAnimator>(true);
    if (!one) return {};
    Step opening{{{one->anim.Get(), NameOf(one->animationClips, 0)}}};
    Step call{{{one->anim.Get(), NameOf(one->animationClips, 1)}}, {one->audioS.Get()}};
    Step settled{{{one->anim.Get(), NameOf(one->animationClips, 0)}}};
    if (auto* walker = dynamic_cast<CutSceneAnimatorSpline*>(one)) {
        opening.moving.push_back(walker->splineM.Get());
        call.holding.push_back(walker->splineM.Get());
        settled.moving.push_back(walker->splineM.Get());
    }
    return {opening, call, settled};
}

void ExpectPlaying(const Step& step, const char* when) {
    for (const auto& [player, clip] : step.clips) {
        ASSERT_NE(player, nullptr) << when << ": a clip player is missing";
        EXPECT_TRUE(player->IsPlaying(clip)) << when << ": " << player->GetGameObject().name << " plays \""
                                             << player->PlayingName() << "\", not \"" << clip << "\"";
    }
    for (const AudioSource* sound : step.sounds) {
        ASSERT_NE(sound, nullptr) << when << ": a sound is missing";
        EXPECT_TRUE(sound->IsPlaying()) << when << ": " << sound->GetGameObject().name << " is silent";
    }
    for (const WaypointPathMover* mover : step.moving) {
        ASSERT_NE(mover, nullptr) << when << ": a path mover is missing";
        EXPECT_TRUE(mover->IsMoving()) << when << ": " << mover->GetGameObject().name << " stands";
    }
    for (const WaypointPathMover* mover : step.holding) {
        ASSERT_NE(mover, nullptr) << when << ": a path mover is missing";
        EXPECT_TRUE(mover->IsPaused()) << when << ": " << mover->GetGameObject().name << " does not hold";
    }
}

TEST(IntroCutScenes, EveryLevel_HasOneAnimalSceneWithItsCameraAndNothingToShoot) {
    HuntWorld world(1);
    const GameManager& mission = world.Mission();
    ASSERT_EQ(mission.cutScenes.size(), mission.levels.size());
    for (size_t level = 0; level < mission.cutScenes.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        GameObject* cut = mission.cutScenes[level].Get();
        ASSERT_NE(cut, nullptr);
        std::vector<CutSceneAnimator*> single;
        std::vector<CutSceneHuntSpline*> groups;
        cut->GetComponentsInChildren(single, true);
        cut->GetComponentsInChildren(groups, true);
        EXPECT_EQ(single.size() + groups.size(), 1u);
        std::vector<Camera*> cameras;
        cut->GetComponentsInChildren(cameras, true);
        EXPECT_EQ(cameras.size(), 1u);
        std::vector<Component*> parts;
        cut->GetComponentsInChildren(parts, true);
        for (const Component* part : parts) {
            const GameObject& object = part->GetGameObject();
            EXPECT_NE(object.tag, "Flesh") << object.name;
            EXPECT_NE(object.tag, "HeadShot") << object.name;
            if (const auto* collider = dynamic_cast<const Collider*>(part)) {
                EXPECT_FALSE(collider->IsEnabled()) << object.name;
            }
        }
    }
}

class IntroCutScene : public ::testing::TestWithParam<int> {};

// From the briefing's OK: the scene draws through its own camera, adds nothing to the level's targets,
// plays its steps at their game times, and is gone when the clock starts.
TEST_P(IntroCutScene, Played_ItsCastFollowsTheScript) {
    const int levelIndex = GetParam();
    HuntWorld world(levelIndex);
    GameManager& mission = world.Mission();
    std::string whyNot;
    ASSERT_TRUE(world.ClickBriefingOk(&whyNot)) << whyNot;
    GameObject& cut = *mission.cutScenes.at(static_cast<size_t>(levelIndex)).Get();
    world.Step(0.3);
    ASSERT_TRUE(cut.ActiveInHierarchy());
    EXPECT_EQ(Camera::Main(world.GetEngine()), cut.GetComponentInChildren<Camera>()) << "it draws through its own camera";
    std::vector<IDamageable*> targets;
    mission.levels.at(static_cast<size_t>(levelIndex))->GetComponentsInChildren(targets);
    EXPECT_EQ(world.GetEngine().FindGameObjectsWithTag("Flesh").size(), targets.size()) << "its animals are no targets";

    const std::vector<Step> steps = StepsOf(cut);
    ASSERT_EQ(steps.size(), 3u) << "no cut-scene player";
    ExpectPlaying(steps[0], "0.3 s in");
    world.Step(1.8);
    ExpectPlaying(steps[1], "2.1 s in");
    world.Step(2.2);
    ExpectPlaying(steps[2], "4.3 s in");
    ASSERT_TRUE(world.StepUntil([&] { return mission.startTimer; }, 5));
    EXPECT_FALSE(cut.ActiveInHierarchy());
}

// One level of each scene: a stag's call, a wolf pack, a sounder of boar, a bear, a hare.
INSTANTIATE_TEST_SUITE_P(Scenes, IntroCutScene, ::testing::Values(3, 1, 2, 8, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace tusk::test
