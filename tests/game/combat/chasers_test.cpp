// Chasers on a real navigation mesh: the spawner's count, interval and goal order, and the arrival clip.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "engine/core/template.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/combat/animal_chase.h"
#include "game/combat/anim_without_animator.h"
#include "game/combat/spawn_animal.h"
#include "tests/engine/nav/nav_field.h"

namespace tusk {
namespace {

// A looping one-second clip that moves nothing: what plays is told by its name.
std::shared_ptr<const AnimationClip> Clip(std::string name) {
    return std::make_shared<const AnimationClip>(AnimationClip{std::move(name), 1, true, {}});
}

// A chaser named after its template: an agent, its chase and a clip player with run, fall and arrive.
class ChaserTemplate final : public Template {
public:
    explicit ChaserTemplate(std::string name) : name(std::move(name)) {}
    const std::string& Name() const override { return name; }
    Result<GameObject*> Build(Scene& scene, GameObject* parent) const override {
        GameObject* chaser = scene.CreateObject(name, parent);
        chaser->AddComponent<NavMeshAgent>()->stoppingDistance = 0.5f;
        chaser->AddComponent<AnimalChase>();
        auto* player = chaser->AddComponent<ClipPlayer>();
        player->playAutomatically = false;
        const std::vector<std::shared_ptr<const AnimationClip>> clips = {Clip("run"), Clip("fall"), Clip("arrive")};
        for (const auto& clip : clips) player->AddClip(clip, clip->name);
        chaser->AddComponent<AnimWithoutAnimator>()->animationClips = clips;
        return chaser;
    }

private:
    std::string name;
};

class Chasers : public NavField {
protected:
    // A spawner at the far side of the wall's gap, its goals on this side.
    SpawnAnimal& OpenWithSpawner(int toSpawn, float spawnDelay, int goals) {
        OpenFieldScene();
        GameObject* point = engine.CreateObject("Spawn Point");
        point->GetTransform().SetPosition(Vec3(16, 0, -10));
        for (int i = 0; i < goals; ++i) {
            GameObject* goal = engine.CreateObject("Goal " + std::to_string(i + 1));
            goal->GetTransform().SetPosition(Vec3(-10.0f + 8.0f * static_cast<float>(i), 0, 10));
            goalPoints.push_back(goal);
        }
        auto* spawner = engine.CreateObject("Spawner")->AddComponent<SpawnAnimal>();
        spawner->animals = {&a, &b};
        spawner->spawnPos = point;
        spawner->toSpawn = toSpawn;
        spawner->spawnDelay = spawnDelay;
        for (GameObject* goal : goalPoints) spawner->targets.emplace_back(goal);
        return *spawner;
    }
    // Every chaser released so far, in the order they came, as "template -> goal".
    std::vector<std::string> Released() {
        std::vector<std::string> out;
        engine.ForEachObject([&](GameObject& object) {
            if (const AnimalChase* chase = object.GetComponent<AnimalChase>())
                out.push_back(object.name + " -> " + (chase->target ? chase->target->name : "none"));
        });
        return out;
    }

    ChaserTemplate a{"A"}, b{"B"};
    std::vector<GameObject*> goalPoints;
};

TEST_F(Chasers, Spawner_ReleasesItsCountAtItsIntervalCyclingTemplatesAndGoalsApart) {
    OpenWithSpawner(3, 2, 2);
    Frames(1);
    EXPECT_EQ(Released(), (std::vector<std::string>{"A -> Goal 1"})) << "the first comes at once";
    Frames(60);
    EXPECT_EQ(Released().size(), 1u) << "one second later, nothing more";
    Frames(60);
    EXPECT_EQ(Released(), (std::vector<std::string>{"A -> Goal 1", "B -> Goal 2"}));
    Frames(120);
    EXPECT_EQ(Released(), (std::vector<std::string>{"A -> Goal 1", "B -> Goal 2", "A -> Goal 1"}));
    Frames(300);
    EXPECT_EQ(Released().size(), 3u) << "released chasers are never replaced";
}

TEST_F(Chasers, Spawner_WithNothingToSpawn_ReleasesNothing) {
    OpenWithSpawner(0, 2, 2);
    Frames(120);
    EXPECT_TRUE(Released().empty());
}

// The goal stands still: the arrival clip plays once and not again while the chaser stays; a goal that
// moves away and is reached again plays it again.
TEST_F(Chasers, Chaser_ReachingItsGoalAroundTheWall_PlaysTheArrivalClipOnce) {
    OpenWithSpawner(1, 2, 1);
    Frames(1);
    GameObject* chaser = engine.Find("A");
    ASSERT_NE(chaser, nullptr);
    auto* chase = chaser->GetComponent<AnimalChase>();
    auto* clips = chaser->GetComponent<ClipPlayer>();
    ASSERT_GT(RunUntil([&] { return chase->hasReachedDestination; }, 60 * 40), 0);
    EXPECT_EQ(clips->PlayingName(), "arrive");
    const Vec3 at = chaser->GetTransform().Position();
    EXPECT_NEAR(glm::length(Vec3(at.x, 0, at.z) - Vec3(-10, 0, 10)), 0, 0.8f);

    clips->Play("run");  // anything else; the arrival must not come back while it stays
    Frames(120);
    EXPECT_EQ(clips->PlayingName(), "run");

    goalPoints[0]->GetTransform().SetPosition(Vec3(-10, 0, 16));
    Frames(2);
    EXPECT_FALSE(chase->hasReachedDestination) << "away from the goal again";
    ASSERT_GT(RunUntil([&] { return chase->hasReachedDestination; }, 60 * 10), 0);
    EXPECT_EQ(clips->PlayingName(), "arrive");
}

}  // namespace
}  // namespace tusk
