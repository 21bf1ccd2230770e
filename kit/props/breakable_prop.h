// BreakableProp: a crate or pot that breaks into its debris once its health is spent.
#pragma once

#include "kit/props/damage_receiver.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Template;

class BreakableProp : public DamageReceiver {
public:
    static void Describe(ComponentTypeBuilder<BreakableProp>& type);

    float health = 40;
    // Spawned where the prop stood when it breaks; may be null.
    const Template* debris = nullptr;
    float debrisSeconds = 8;  // game seconds the debris lies there

    void TakeDamage(const ShotDamage& damage) override;
    bool IsBroken() const { return broken; }

private:
    bool broken = false;
};

}  // namespace tusk
