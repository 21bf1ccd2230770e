// IdamageableJeep: a jeep-mode soldier's death, the kill count by hit kind and its body's removal.
#pragma once

#include "game/combat/soldier_target.h"

namespace tusk {

// Unlike a hunting target it tells the mission of its death at once, so the jeep level lowers its counted
// tally and lets the next soldier out; the body still lies 3 s of game time. Its head amount is 1000.
class IdamageableJeep : public SoldierTarget {
public:
    static void Describe(ComponentTypeBuilder<IdamageableJeep>& type);

    void Die() override;

private:
    Routine RemoveBody();
};

}  // namespace tusk
