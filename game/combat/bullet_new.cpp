// BulletNew: slow motion, the real-time flight and the hit on contact.
#include "game/combat/bullet_new.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/combat/damage_amounts.h"
#include "game/combat/i_damageable.h"
#include "game/combat/soldier_target.h"
#include "game/mission/mission_seam.h"

namespace tusk {
namespace {

template <class Target>
Target* FindTarget(GameObject& shape, bool onAncestors) {
    return onAncestors ? shape.GetComponentInParent<Target>() : shape.GetComponent<Target>();
}

// The hunting target or soldier a body or head shape belongs to, or nothing.
const Component* OwnerOf(GameObject& shape) {
    const bool head = shape.tag == "HeadShot";
    if (const IDamageable* target = FindTarget<IDamageable>(shape, head)) return target;
    return FindTarget<SoldierTarget>(shape, head);
}

}  // namespace

void BulletNew::Describe(ComponentTypeBuilder<BulletNew>& type) {
    type.Field("targetPosition", &BulletNew::targetPosition)
        .Field("speed", &BulletNew::speed)
        .Method("ResetTimeScale", &BulletNew::ResetTimeScale);
}

// At spawn rather than at Start: the physics steps of the next frame already run slowed.
void BulletNew::Awake() {
    HoldSlowMotion();
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportBulletCamera(true);
    speed = kSlowSpeed;
    StartRoutine(SpeedRoutine());
}

Routine BulletNew::SpeedRoutine() {
    co_await WaitForSecondsRealtime{kSlowFlightSeconds};
    speed = kFastSpeed;
    co_await WaitForSecondsRealtime{kFastFlightSeconds};
    Remove();
}

void BulletNew::Update() {
    const Time& time = GetEngine().time;
    Transform& transform = GetTransform();
    const Vec3 toTarget = targetPosition - transform.Position();
    const float left = glm::length(toTarget);
    const float step = speed * time.unscaledDeltaTime;
    transform.SetPosition(step >= left ? targetPosition : transform.Position() + toTarget * (step / left));
    // Another bullet's removal may have restored normal speed; every live bullet holds the crawl, and
    // the short physics step with it, or its contacts would come only every 20 real seconds.
    HoldSlowMotion();
}

void BulletNew::HoldSlowMotion() {
    Time& time = GetEngine().time;
    time.timeScale = kSlowMotionScale;
    time.fixedDeltaTime = kSlowMotionScale * kNormalFixedStep;
}

void BulletNew::OnTriggerEnter(Collider& other) {
    GameObject& shape = other.GetGameObject();
    // The bullet starts at the muzzle, below the eye that aimed: on its way to a head it may graze the
    // same animal's body, which must not turn the head shot into a body shot.
    GameObject* aimed = aimedShape.Get();
    if (aimed && aimed != &shape && OwnerOf(shape) && OwnerOf(shape) == OwnerOf(*aimed)) return;
    if (shape.tag == "Flesh") {
        Hit(shape, KillKind::Body);
    } else if (shape.tag == "HeadShot") {
        Hit(shape, KillKind::Head);
    }
}

// A body shape always sits beside its target; a head shape belongs to the nearest target above it. The
// hunting target is looked for first, then a soldier of the vehicle modes. The bullet counts its hit whether or not it
// killed, on top of what the target's death counts. A tagged shape without a target still ends the flight.
void BulletNew::Hit(GameObject& shape, KillKind kind) {
    const bool head = kind == KillKind::Head;
    const float amount = head ? damage::kHeadShot : damage::kBodyShot;
    bool hit = false;
    if (IDamageable* target = FindTarget<IDamageable>(shape, head)) {
        target->ApplyDamage(amount);
        hit = true;
    } else if (SoldierTarget* soldier = FindTarget<SoldierTarget>(shape, head)) {
        soldier->ApplyDamage(amount);
        hit = true;
    }
    MissionSeam* mission = MissionSeam::Current();
    if (hit && mission) mission->ReportKill(kind, KillCounter::BulletCamera);
    Remove();
}

void BulletNew::Remove() { GetEngine().Destroy(&GetGameObject()); }

void BulletNew::OnDestroy() {
    ResetTimeScale();
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportBulletCamera(false);
}

void BulletNew::ResetTimeScale() {
    Time& time = GetEngine().time;
    time.timeScale = 1;
    time.fixedDeltaTime = kNormalFixedStep;
}

}  // namespace tusk
