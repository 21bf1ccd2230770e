// CombatWorld: targets with heads, the game's gun and the bullet template.
#include "tests/game/combat/combat_world.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/sphere_collider.h"
#include "game/combat/bullet_new.h"
#include "game/combat/i_damageable.h"
#include "game/combat/shot_resolver.h"
#include "kit/weapons/weapon.h"

namespace tusk::test {

// Sets up what the combat tests shoot with and at: a bullet template, a level of targets with
// heads, and a gun that can be handed a hit directly. A test calls OpenLevel first, then MakeGun,
// then Hit, which passes a made-up raycast result to the latest gun. Bullets, Target and Head then
// give access to the outcome.
Result<GameObject*> BulletTemplate::Build(Scene& scene, GameObject* parent) const {
    GameObject* bullet = scene.CreateSleepingObject("Bullet", parent);
    auto* shape = bullet->AddComponent<SphereCollider>();
    shape->SetRadius(0.1f);
    shape->SetIsTrigger(true);
    bullet->AddComponent<BulletNew>();
    return bullet;
}

CombatWorld::CombatWorld() { engine.AddSystem(std::make_unique<PhysicsWorld>()); }

void CombatWorld::OpenLevel(int targets) {
    HuntingSetup setup;
    setup.targetsPerLevel = targets;
    setup.dressTarget = [](GameObject& target, int, int index) {
        // Targets line up along x by index, so index 2 stands at x 20 relative to its parent.
        target.GetTransform().SetLocalPosition({kTargetSpacing * static_cast<float>(index), 0, 0});
        GameObject& head = *target.GetScene().CreateObject("Head", &target);
        head.tag = "HeadShot";
        head.GetTransform().SetLocalPosition({0, 1, 0});
        head.AddComponent<BoxCollider>();
    };
    // Level 1: level 0 opens behind the intro timeline.
    store.SetInt("LevelSelected", 1);
    // Written on each call, before the level opens, because some tests open several levels in turn
    // with the same store.
    store.SetString("FailReason", "");
    OpenHunting(setup);
    Frames(2);
}

ShotResolver& CombatWorld::MakeGun(const Vec3& muzzle) {
    GameObject& gunObject = *engine.CreateObject("Test Gun");
    // Each call makes another gun and points gun at it, so later hits come from the newest one.
    gun = gunObject.AddComponent<Weapon>();
    auto& resolver = *gunObject.AddComponent<ShotResolver>();
    GameObject& point = *engine.CreateObject("Muzzle", &gunObject);
    point.GetTransform().SetPosition(muzzle);
    gun->muzzleFlash = &point;
    resolver.bulletPrefab = &bulletTemplate;
    return resolver;
}

void CombatWorld::Hit(GameObject& shape, const Vec3& point) {
    // Needs MakeGun to have run, as gun is null until then. The normal faces +z, against a shot
    // travelling along -z.
    RaycastHit hit;
    hit.point = point;
    hit.normal = {0, 0, 1};
    hit.object = &shape;
    hit.collider = shape.GetComponent<Collider>();
    gun->HitObject(hit, {0, 0, -1}, false);
}

std::vector<GameObject*> CombatWorld::Bullets() {
    std::vector<GameObject*> bullets;
    engine.ForEachObject([&bullets](GameObject& object) {
        // Picks bullets by component, since they all share one name and a search by name could not
        // tell them apart.
        if (object.GetComponent<BulletNew>()) bullets.push_back(&object);
    });
    return bullets;
}

// A negative index becomes a huge size_t, so at() throws for it just as for one past the end.
IDamageable& CombatWorld::Target(int index) { return *Targets().at(static_cast<size_t>(index)); }

// Relies on the "Head" child that OpenLevel gives each target; the result of FindChild is
// dereferenced unchecked.
GameObject& CombatWorld::Head(int index) { return *Target(index).GetGameObject().FindChild("Head"); }

}  // namespace tusk::test
