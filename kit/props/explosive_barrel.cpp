// ExplosiveBarrel: health, then a blast.
#include "kit/props/explosive_barrel.h"

#include "kit/kit_field_codecs.h"
#include "engine/core/engine.h"

namespace tusk {

void ExplosiveBarrel::Describe(ComponentTypeBuilder<ExplosiveBarrel>& type) {
    type.Field("health", &ExplosiveBarrel::health)
        .Field("blast", &ExplosiveBarrel::blast);
}

void ExplosiveBarrel::TakeDamage(const ShotDamage& damage) {
    if (exploded) return;
    health -= damage.amount;
    if (health > 0) return;
    // Marked before the blast: a neighbour's blast must not set this one off twice.
    exploded = true;
    blast.Detonate(GetEngine(), GetTransform().Position(), &GetGameObject());
    GetEngine().Destroy(&GetGameObject());
}

}  // namespace tusk
