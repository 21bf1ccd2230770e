// ExplosiveBarrel: a barrel that blows up once its health is spent.
#pragma once

#include "kit/props/blast.h"
#include "kit/props/damage_receiver.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

class ExplosiveBarrel : public DamageReceiver {
public:
    static void Describe(ComponentTypeBuilder<ExplosiveBarrel>& type);

    float health = 30;
    Blast blast;

    void TakeDamage(const ShotDamage& damage) override;
    bool HasExploded() const { return exploded; }

private:
    bool exploded = false;
};

}  // namespace tusk
