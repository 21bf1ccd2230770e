// FallingFruit: a fruit hanging still until a shot knocks it down.
#pragma once

#include "kit/props/damage_receiver.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// Its Rigidbody hangs kinematic and weightless; the first hit lets it fall. A fruit never ends a
// shot's dispatch: whatever else the object carries is hit too.
class FallingFruit : public DamageReceiver {
public:
    static void Describe(ComponentTypeBuilder<FallingFruit>& type);

    void TakeDamage(const ShotDamage& damage) override;
    bool HasFallen() const { return fallen; }

protected:
    void Awake() override;

private:
    bool fallen = false;
};

}  // namespace tusk
