// Mine: goes off when shot, or when a character or the player steps into its trigger.
#pragma once

#include "kit/props/blast.h"
#include "kit/props/damage_receiver.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

class Mine : public DamageReceiver {
public:
    static void Describe(ComponentTypeBuilder<Mine>& type);

    Blast blast;

    void TakeDamage(const ShotDamage& damage) override;
    void OnTriggerEnter(Collider& other) override;
    bool HasExploded() const { return exploded; }

private:
    void Explode();

    bool exploded = false;
};

}  // namespace tusk
