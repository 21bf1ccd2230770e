// CharacterDamageReceiver: health and death.
#include "kit/props/character_damage_receiver.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"

namespace tusk {

// Takes hits off health until it is spent, then announces the death once and schedules the body's
// removal.
void CharacterDamageReceiver::Describe(ComponentTypeBuilder<CharacterDamageReceiver>& type) {
    type.Field("health", &CharacterDamageReceiver::health)
        .Field("removeAfterSeconds", &CharacterDamageReceiver::removeAfterSeconds)
        .Field("onDeath", &CharacterDamageReceiver::onDeath);
}

void CharacterDamageReceiver::TakeDamage(const ShotDamage& damage) {
    if (dead) return;
    health -= damage.amount;
    if (health > 0) return;
    dead = true;
    // Runs with dead already set, so a handler that damages this character again changes nothing.
    onDeath.Invoke();
    if (removeAfterSeconds >= 0) GetEngine().Destroy(&GetGameObject(), removeAfterSeconds);
}

}  // namespace tusk
