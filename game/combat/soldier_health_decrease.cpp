// SoldierHealthDecrease: which chaser a zone drains for, and the drain itself.
#include "game/combat/soldier_health_decrease.h"

#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/combat/i_damageable_helicopter.h"
#include "game/combat/soldier_health.h"

namespace tusk {
namespace {

// Drains the gunner's health on behalf of one chaser at a time. OnTriggerStay picks the chaser and
// starts the routine, which then checks before and after each step that this chaser still
// threatens. damageRoutine doubles as the busy flag, so each way a drain ends has to clear it
// through ForgetDrain.
constexpr const char* kChaserTag = "Flesh";

// A chaser threatens while it is on the field and alive.
bool Threatens(const GameObject* chaser) {
    if (!chaser || !chaser->ActiveInHierarchy() || chaser->IsDestroyRequested()) return false;
    const IDamageableHelicopter* target = chaser->GetComponent<IDamageableHelicopter>();
    // A tagged object without the soldier component has no death to check, so it threatens for as
    // long as it is active.
    return !target || !target->IsDead;
}

}  // namespace

void SoldierHealthDecrease::Describe(ComponentTypeBuilder<SoldierHealthDecrease>& type) {
    type.Field("damageAmount", &SoldierHealthDecrease::damageAmount)
        .Field("damageInterval", &SoldierHealthDecrease::damageInterval)
        .Field("soldierHealth", &SoldierHealthDecrease::soldierHealth);
}

void SoldierHealthDecrease::OnTriggerStay(Collider& other) {
    GameObject& object = other.GetGameObject();
    if (damageRoutine || object.tag != kChaserTag || !Threatens(&object)) return;
    // Set before the routine starts, because the routine's first check reads it.
    currentTarget = &object;
    damageRoutine = StartRoutine(DrainRoutine());
}

void SoldierHealthDecrease::OnTriggerExit(Collider& other) {
    // Another chaser leaving must not end the drain.
    if (&other.GetGameObject() == currentTarget.Get()) StopDamage();
}

void SoldierHealthDecrease::StopDamage() {
    if (damageRoutine) StopRoutine(damageRoutine);
    ForgetDrain();
}

void SoldierHealthDecrease::OnDisable() { ForgetDrain(); }

void SoldierHealthDecrease::ForgetDrain() {
    damageRoutine = {};
    currentTarget = {};
}

Routine SoldierHealthDecrease::DrainRoutine() {
    while (true) {
        // Catches a chaser that died or vanished during the wait, before it costs another step.
        // With the defaults, a chaser that stays 2.5 s takes steps at 0, 1 and 2 s, 0.3 health in
        // all.
        if (!Threatens(currentTarget.Get())) break;
        SoldierHealth* soldier = soldierHealth.Get();
        if (soldier && soldier->GetGameObject().ActiveInHierarchy()) soldier->ApplyDamage(damageAmount);
        if (!Threatens(currentTarget.Get())) break;
        co_await WaitForSeconds{damageInterval};
    }
    ForgetDrain();
}

}  // namespace tusk
