// SoldierHealthDecrease: a hazard zone that drains the gunner's health while a chaser stands inside it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;
class SoldierHealth;

// Sits on an object with a trigger shape. The first "Flesh" object that stays inside starts one drain:
// a step at once, then one every `damageInterval` game seconds. Others inside add nothing while it runs.
// The drain ends when its chaser leaves the zone, is hidden or destroyed, or dies: a dead chaser keeps
// its tag until its body is removed, yet it no longer threatens anyone.
class SoldierHealthDecrease : public Component {
public:
    static void Describe(ComponentTypeBuilder<SoldierHealthDecrease>& type);

    float damageAmount = 0.1f;   // health taken per drain step
    float damageInterval = 1;    // game seconds between two steps
    RoutineHandle damageRoutine;  // the one running drain, if any
    Ref<GameObject> currentTarget;  // the chaser that drain belongs to
    Ref<SoldierHealth> soldierHealth;

    void StopDamage();

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    // The drain ends with the zone's object; so does what it remembers.
    void OnDisable() override;

private:
    Routine DrainRoutine();
    // Ends the drain from inside its own routine, which then returns.
    void ForgetDrain();
};

}  // namespace tusk
