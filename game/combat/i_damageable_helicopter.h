// IDamageableHelicopter: a helicopter-mode soldier's death, the kill count and the removal of its body.
#pragma once

#include "game/combat/soldier_target.h"

namespace tusk {

// Sits beside its AnimalChase and its navigation agent as well. The level's tally drops at the moment of
// death; the body lies 3 s of game time and is then destroyed, and that removal is when the mission
// checks for a win.
class IDamageableHelicopter : public SoldierTarget {
public:
    static void Describe(ComponentTypeBuilder<IDamageableHelicopter>& type);

    void Die() override;

private:
    void StopChasing();
    Routine RemoveBody();
};

}  // namespace tusk
