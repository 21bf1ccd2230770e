// ShotResolver: what a hit on the game's targets does, and the helicopter's auto-fire.
#include "game/combat/shot_resolver.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/store/progress_store.h"
#include "game/combat/bullet_new.h"
#include "game/combat/damage_amounts.h"
#include "game/combat/i_damageable.h"
#include "game/combat/i_damageable_helicopter.h"
#include "game/combat/idamageable_jeep.h"
#include "game/combat/shoot_to_fail.h"
#include "game/mission/mission_seam.h"
#include "game/progress/progress_keys.h"
#include "kit/weapons/weapon.h"

namespace tusk {
namespace {

bool IsTargetShapeTag(const std::string& tag) { return tag == "Flesh" || tag == "HeadShot"; }

// The turn that points an object's forward axis (-Z) along `direction`; none for a zero direction.
std::optional<Quat> FacingAlong(const Vec3& direction) {
    const float length = glm::length(direction);
    if (length <= 0) return std::nullopt;
    const Vec3 forward = direction / length;
    const Vec3 up = std::abs(forward.y) > 0.999f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    return glm::quatLookAtRH(forward, up);
}

}  // namespace

void ShotResolver::Describe(ComponentTypeBuilder<ShotResolver>& type) {
    type.Field("bulletPrefab", &ShotResolver::bulletPrefab).Field("isHelicopter", &ShotResolver::isHelicopter);
}

GameObject* ShotResolver::BulletTransform(const Weapon& gun) { return gun.muzzleFlash.Get(); }

// Inactive guns too: all but the selected gun are hidden when the body is created.
void ShotResolver::Awake() {
    std::vector<Weapon*> guns;
    GetGameObject().GetComponentsInChildren(guns, true);
    for (Weapon* gun : guns) Join(*gun);
}

void ShotResolver::Join(Weapon& gun) {
    Ref<ShotResolver> self(this);
    Ref<Weapon> joined(&gun);
    gun.onHit.AddListener([self, joined](const RaycastHit& hit, Vec3 direction, bool isSecondCast) {
        ShotResolver* resolver = self.Get();
        if (const Weapon* shooter = joined.Get(); resolver && shooter)
            resolver->HitObject(*shooter, hit, direction, isSecondCast);
    });
    gun.onUpdated.AddListener([self, joined] {
        ShotResolver* resolver = self.Get();
        if (Weapon* shooter = joined.Get(); resolver && shooter) resolver->AutoFire(*shooter);
    });
}

void ShotResolver::Start() {
    if (GameProgress(GetEngine()).GetInt(progress_key::kSelectedMode) == game_mode::kHelicopter) isHelicopter = true;
}

// First match wins: a hunting target on the hit object or an ancestor, then a jeep soldier, then a
// helicopter soldier, then a protected animal on the hit object itself. A hit on the target's own object
// is a body shot; on a descendant (its head shape), a head shot.
void ShotResolver::HitObject(const Weapon& gun, const RaycastHit& hit, Vec3, bool) {
    GameObject* object = hit.object;
    if (!object) return;
    if (IDamageable* target = object->GetComponentInParent<IDamageable>()) {
        if (!LeftToBulletCamera(gun, hit, true))
            target->ApplyDamage(&target->GetGameObject() == object ? damage::kBodyShot : damage::kHeadShot);
    } else if (IdamageableJeep* soldier = object->GetComponentInParent<IdamageableJeep>()) {
        // A tough last soldier (over 200 health) takes the hit at once.
        if (!LeftToBulletCamera(gun, hit, soldier->TotalHealth <= damage::kBodyShot))
            soldier->ApplyDamage(&soldier->GetGameObject() == object ? damage::kBodyShot : damage::kJeepHeadShot);
    } else if (IDamageableHelicopter* heliSoldier = object->GetComponentInParent<IDamageableHelicopter>()) {
        // Every helicopter hit is dealt at once: this mode has no bullet camera.
        heliSoldier->ApplyDamage(&heliSoldier->GetGameObject() == object ? damage::kBodyShot : damage::kHeadShot);
    } else if (object->GetComponent<ShootToFail>()) {
        HitWrongTarget();
    }
}

// The killing shot on the last target is left to the bullet camera, which deals it on contact.
// Without a level there is no last target, so the hit is dealt at once.
bool ShotResolver::LeftToBulletCamera(const Weapon& gun, const RaycastHit& hit, bool killedByOneHit) {
    const MissionSeam* mission = MissionSeam::Current();
    const std::optional<int> targetsLeft = mission ? mission->TargetsLeft() : std::nullopt;
    if (!killedByOneHit || !targetsLeft || *targetsLeft > 1) return false;
    LaunchBulletCamera(gun, hit);
    return true;
}

void ShotResolver::HitWrongTarget() {
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportFailure(fail_reason::kShootWrongAnimal);
}

// Spawned unturned at the gun's bullet point, then faced toward the hit; a template without a
// BulletNew (or no spawn point) makes the shot a miss for the target.
void ShotResolver::LaunchBulletCamera(const Weapon& gun, const RaycastHit& hit) {
    GameObject* spawnPoint = BulletTransform(gun);
    if (!spawnPoint || !bulletPrefab) return;
    const Vec3 from = spawnPoint->GetTransform().Position();
    GameObject* copy = GetEngine().Instantiate(*bulletPrefab, from, glm::identity<Quat>());
    BulletNew* bullet = copy ? copy->GetComponent<BulletNew>() : nullptr;
    if (!bullet) return;
    bullet->targetPosition = hit.point;
    bullet->aimedShape = Ref<GameObject>(hit.object);
    if (const std::optional<Quat> facing = FacingAlong(hit.point - from)) copy->GetTransform().SetRotation(*facing);
}

// The helicopter's gun fires by itself whenever its aim rests on a target's shape.
void ShotResolver::AutoFire(Weapon& gun) {
    const PhysicsWorld* world = GetEngine().GetSystem<PhysicsWorld>();
    if (!isHelicopter || !world) return;
    const Transform& aim = gun.GetTransform();
    const std::optional<RaycastHit> hit = world->Raycast(aim.Position(), aim.Forward(), kAutoFireRange);
    if (hit && hit->object && IsTargetShapeTag(hit->object->tag)) gun.Fire();
}

}  // namespace tusk
