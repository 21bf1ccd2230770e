// CharacterDamageReceiver: the kit's shootable character (layer 13) — loses health, then dies.
#pragma once

#include "engine/core/event.h"
#include "kit/props/damage_receiver.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// Shots reach it through any collider of its object or of its children (limbs).
class CharacterDamageReceiver : public DamageReceiver {
public:
    static void Describe(ComponentTypeBuilder<CharacterDamageReceiver>& type);

    float health = 100;
    // Game seconds from death until the body is removed; negative keeps it.
    float removeAfterSeconds = 3;
    Event<> onDeath;

    void TakeDamage(const ShotDamage& damage) override;
    bool IsDead() const { return dead; }

private:
    bool dead = false;
};

}  // namespace tusk
