// Mine: one blast, by shot or by step.
#include "kit/props/mine.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "kit/player/player_body.h"
#include "kit/kit_field_codecs.h"
#include "kit/props/character_damage_receiver.h"

namespace tusk {

// A shot and a step into the trigger both lead to Explode, which detonates once and removes the
// mine.
void Mine::Describe(ComponentTypeBuilder<Mine>& type) { type.Field("blast", &Mine::blast); }

void Mine::TakeDamage(const ShotDamage&) { Explode(); }

void Mine::OnTriggerEnter(Collider& other) {
    const GameObject& stepper = other.GetGameObject();
    const bool character = stepper.GetComponentInParent<CharacterDamageReceiver>() != nullptr;
    if (character || stepper.GetComponentInParent<PlayerBody>()) Explode();
}

void Mine::Explode() {
    if (exploded) return;
    // Set before Detonate, because a barrel set off by this blast can damage the mine again while
    // the call is still running.
    exploded = true;
    blast.Detonate(GetEngine(), GetTransform().Position(), &GetGameObject());
    GetEngine().Destroy(&GetGameObject());
}

}  // namespace tusk
