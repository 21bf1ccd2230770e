// HuntingBot: target choice per mode and the aim-and-fire step.
#include "game/combat/hunting_bot.h"

#include <limits>
#include <vector>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/combat/i_damageable.h"
#include "game/combat/shoot_to_fail.h"
#include "game/combat/soldier_target.h"
#include "game/mission/mission_seam.h"
#include "kit/player/player_look.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"

namespace tusk {
namespace {

// Steeply up and a little ahead: straight up would leave the camera's look-at without a turn.
const Vec3 kSkyOffset{0, 60, -20};

// Where a shot must go to hit `object`: its collision shape's centre, else its origin.
Vec3 ShapeCentre(const GameObject& object) {
    const Transform& transform = object.GetTransform();
    const Collider* shape = object.GetComponent<Collider>();
    return shape ? transform.TransformPoint(shape->Center()) : transform.Position();
}

// The head shape anywhere below the target: an animal's is its child, a soldier's sits in his model.
const GameObject* HeadOf(const GameObject& target) {
    for (const auto& child : target.Children()) {
        if (child->tag == "HeadShot" && child->ActiveInHierarchy()) return child.get();
        if (const GameObject* head = HeadOf(*child)) return head;
    }
    return nullptr;
}

}  // namespace

void HuntingBot::Describe(ComponentTypeBuilder<HuntingBot>& type) {
    type.Field("mode", &HuntingBot::mode).Field("headShots", &HuntingBot::headShots);
}

void HuntingBot::Update() {
    const MissionSeam* mission = MissionSeam::Current();
    if (!mission || !mission->InPlay()) return;
    GameObject* holder = GetEngine().FindWithTag("gun");
    WeaponManager* manager = holder ? holder->GetComponent<WeaponManager>() : nullptr;
    if (!manager || !WantsToFire(*manager)) return;
    Transform& aim = manager->AimTransform();
    const std::optional<Aim> choice = ChooseAim(aim.Position());
    if (!choice) return;
    // The door gun fires by itself once the aim rests on the soldier: the bot turns the view as a
    // player would, so that the aim still holds when the gun's own step looks along it.
    if (mode == "heli") {
        if (PlayerLook* look = holder->GetComponentInParent<PlayerLook>()) look->LookToward(choice->point);
        return;
    }
    aim.LookAt(choice->point);
    if (!LineIsClear(aim, *choice, manager->CurrentWeapon()->range) || WaitsForTheCensus()) return;
    if (manager->Fire()) ++shotsFired;
}

bool HuntingBot::WantsToFire(const WeaponManager& manager) const {
    const Weapon* gun = manager.CurrentWeapon();
    if (!gun) return false;
    return mode != "empty" || gun->magazineCount > 0 || gun->reserveCount > 0;
}

bool HuntingBot::LineIsClear(const Transform& aim, const Aim& choice, float range) const {
    if (!choice.shape) return true;
    const PhysicsWorld* world = GetEngine().GetSystem<PhysicsWorld>();
    if (!world) return false;
    const std::optional<RaycastHit> hit = world->Raycast(aim.Position(), aim.Forward(), range);
    return hit && hit->object == choice.shape;
}

bool HuntingBot::WaitsForTheCensus() const {
    const MissionSeam* mission = MissionSeam::Current();
    const std::optional<int> targetsLeft = mission ? mission->TargetsLeft() : std::nullopt;
    if (mode != "hunt" || !targetsLeft || *targetsLeft <= 1) return false;
    int live = 0;
    for (GameObject* target : GetEngine().FindGameObjectsWithTag("Flesh"))
        if (IsLive(*target)) ++live;
    return live == 1;
}

std::optional<HuntingBot::Aim> HuntingBot::ChooseAim(const Vec3& eye) const {
    if (mode == "hunt" || mode == "heli") return NearestLiveTarget(eye);
    if (mode == "wrong") return ProtectedAnimal();
    if (mode == "miss" || mode == "empty") return Aim{eye + kSkyOffset};
    return std::nullopt;
}

std::optional<HuntingBot::Aim> HuntingBot::NearestLiveTarget(const Vec3& eye) const {
    std::optional<Aim> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* target : GetEngine().FindGameObjectsWithTag("Flesh")) {
        if (!IsLive(*target)) continue;
        const GameObject* head = headShots ? HeadOf(*target) : nullptr;
        const GameObject& shape = head ? *head : *target;
        const Vec3 point = ShapeCentre(shape);
        const float distance = glm::length(point - eye);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = Aim{point, &shape};
        }
    }
    return best;
}

// A hunting animal or a soldier of either vehicle mode that has not died.
bool HuntingBot::IsLive(const GameObject& target) {
    if (const IDamageable* animal = target.GetComponent<IDamageable>()) return !animal->IsDead;
    const SoldierTarget* soldier = target.GetComponent<SoldierTarget>();
    return soldier && !soldier->IsDead;
}

std::optional<HuntingBot::Aim> HuntingBot::ProtectedAnimal() const {
    std::vector<ShootToFail*> animals;
    for (const auto& root : GetEngine().ActiveScene().Roots()) root->GetComponentsInChildren(animals);
    if (animals.empty()) return std::nullopt;
    const GameObject& animal = animals.front()->GetGameObject();
    return Aim{ShapeCentre(animal), &animal};
}

}  // namespace tusk
