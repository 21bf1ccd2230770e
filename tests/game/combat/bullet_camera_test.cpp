// The bullet camera: slow motion while it lives, a real-time flight, the hit on contact and its extra count.
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"
#include "game/combat/body_shot_script.h"
#include "game/combat/bullet_new.h"
#include "game/combat/i_damageable.h"
#include "game/combat/shot_resolver.h"
#include "game/mission/game_manager.h"
#include "tests/game/combat/combat_world.h"

namespace tusk::test {
namespace {

class BulletCamera : public CombatWorld {
protected:
    // The last target is hit on `shape` at `point` by a gun whose bullet starts at `muzzle`.
    Ref<GameObject> Launch(const Vec3& muzzle, GameObject& shape, const Vec3& point) {
        MakeGun(muzzle);
        Hit(shape, point);
        const std::vector<GameObject*> bullets = Bullets();
        EXPECT_FALSE(bullets.empty());
        return bullets.empty() ? Ref<GameObject>() : Ref<GameObject>(bullets.back());
    }
    float Travelled(const Ref<GameObject>& bullet, const Vec3& from) {
        return glm::length(bullet->GetTransform().Position() - from);
    }
};

TEST_F(BulletCamera, Flight_IsSlowForThreeRealSecondsThenFastAndEndsAtFiveAndAHalf) {
    OpenLevel(1);
    const Vec3 muzzle{50, 0, 0};
    const Ref<GameObject> bullet = Launch(muzzle, Target(0).GetGameObject(), muzzle + Vec3(0, 0, -200));
    const double gameStart = engine.time.time;
    Seconds(3);
    EXPECT_NEAR(Travelled(bullet, muzzle), 3, 0.05);
    Seconds(1);
    EXPECT_NEAR(Travelled(bullet, muzzle), 53, 1);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.001f);
    EXPECT_FLOAT_EQ(engine.time.fixedDeltaTime, 0.00002f);
    // Four real seconds have moved the game clock by about four milliseconds.
    EXPECT_LT(engine.time.time - gameStart, 0.01);
    Seconds(1.4);
    EXPECT_TRUE(bullet);
    Seconds(0.2);
    EXPECT_FALSE(bullet);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1);
    EXPECT_FLOAT_EQ(engine.time.fixedDeltaTime, 0.02f);
    EXPECT_FALSE(Target(0).IsDead);
    EXPECT_EQ(Mission().bodyShotsC + Mission().headShotsC, 0);
}

TEST_F(BulletCamera, Destination_IsReachedWithoutOvershoot) {
    OpenLevel(1);
    const Vec3 muzzle{50, 0, 0};
    const Vec3 point = muzzle + Vec3(0, 0, -100);
    const Ref<GameObject> bullet = Launch(muzzle, Target(0).GetGameObject(), point);
    Seconds(3 + 1.8);
    EXPECT_GT(glm::length(bullet->GetTransform().Position() - point), 0.5f);
    Seconds(0.2);
    EXPECT_EQ(bullet->GetTransform().Position(), point);
}

// The target's death counts the kill and the bullet counts it again.
TEST_F(BulletCamera, Contact_KillsTheTargetCountsTwiceAndRestoresSpeed) {
    for (const bool head : {false, true}) {
        OpenLevel(1);
        GameObject& shape = head ? Head(0) : Target(0).GetGameObject();
        const Vec3 centre = shape.GetTransform().Position();
        const Ref<GameObject> bullet = Launch(centre + Vec3(0, 0, 2.5f), shape, centre + Vec3(0, 0, 0.5f));
        Seconds(1.5);
        EXPECT_TRUE(bullet);
        EXPECT_FALSE(Target(0).IsDead);
        FramesUntil([&] { return !bullet; }, 60);
        EXPECT_FALSE(bullet) << head;
        EXPECT_TRUE(Target(0).IsDead);
        EXPECT_EQ(Target(0).damageGet, head ? 201 : 200);
        EXPECT_EQ(Mission().bodyShotsC, head ? 0 : 2);
        EXPECT_EQ(Mission().headShotsC, head ? 2 : 0);
        EXPECT_EQ(Shown(head ? "Head Shot" : "Body Shot"), true);
        EXPECT_FLOAT_EQ(engine.time.timeScale, 1);
        EXPECT_FLOAT_EQ(engine.time.fixedDeltaTime, 0.02f);
        // Back at normal speed the body goes after its three game seconds and the level is won.
        Seconds(3);
        Frames(1);
        EXPECT_TRUE(Mission().HasWon);
    }
}

// From a muzzle below the aim the flight to the head grazes the front of a long body first: the head it
// was aimed at still takes the hit and counts it.
TEST_F(BulletCamera, AimedAtTheHead_GrazingItsOwnBodyOnTheWay_CountsTheHead) {
    OpenLevel(1);
    GameObject& body = Target(0).GetGameObject();
    body.GetComponent<BoxCollider>()->SetSize({1, 1, 3});  // from z -1.5 to 1.5; the head box stands on it
    const Vec3 centre = body.GetTransform().Position();
    const Ref<GameObject> bullet = Launch(centre + Vec3(0, -0.5f, 4), Head(0), centre + Vec3(0, 1, 0.5f));
    FramesUntil([&] { return !bullet; }, 600);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(Target(0).damageGet, 201);
    EXPECT_EQ(Mission().headShotsC, 2);
    EXPECT_EQ(Mission().bodyShotsC, 0);
}

// Each bullet counts its own contact; the target dies and counts once.
TEST_F(BulletCamera, TwoBulletsAtTheSameHead_EachCountOnce) {
    OpenLevel(1);
    const Vec3 centre = Head(0).GetTransform().Position();
    const Ref<GameObject> first = Launch(centre + Vec3(0, 0, 1), Head(0), centre);
    const Ref<GameObject> second = Launch(centre + Vec3(0, 0, 1.5f), Head(0), centre);
    ASSERT_NE(first.Get(), second.Get());
    FramesUntil([&] { return !first; }, 60);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    // The first removal restores normal speed; the second bullet takes the crawl back and still hits.
    FramesUntil([&] { return !second; }, 60);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Mission().headShotsC, 3);
    EXPECT_FLOAT_EQ(Target(0).TotalHealth, 100 - 201 - 201);
}

TEST_F(BulletCamera, ShapeWithoutATarget_StillRemovesTheBullet) {
    OpenLevel(1);
    GameObject& rock = *engine.CreateObject("Rock");
    rock.tag = "Flesh";
    rock.GetTransform().SetPosition({30, 0, 0});
    rock.AddComponent<BoxCollider>();
    const Ref<GameObject> bullet = Launch({30, 0, 2}, Target(0).GetGameObject(), {30, 0, 0});
    FramesUntil([&] { return !bullet; }, 180);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(Mission().bodyShotsC, 0);
    EXPECT_FALSE(Target(0).IsDead);
}

TEST_F(BulletCamera, IndicatorPanel_HidesAfterNineTenthsOfAGameSecond) {
    for (const float speed : {1.0f, 0.0f}) {
        OpenLevel(1);
        GameObject& panel = Named("Body Shot");
        panel.AddComponent<BodyShotScript>();
        engine.time.timeScale = speed;
        panel.SetActive(true);
        Seconds(0.8);
        EXPECT_TRUE(panel.ActiveSelf());
        Seconds(0.2);
        EXPECT_EQ(panel.ActiveSelf(), speed == 0) << speed;
        engine.time.timeScale = 1;
    }
}

}  // namespace
}  // namespace tusk::test
