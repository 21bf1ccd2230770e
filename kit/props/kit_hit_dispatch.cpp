// The kit's layer dispatch.
#include "kit/props/kit_hit_dispatch.h"

#include "engine/core/game_object.h"
#include "kit/props/breakable_prop.h"
#include "kit/props/character_damage_receiver.h"
#include "kit/props/explosive_barrel.h"
#include "kit/props/falling_fruit.h"
#include "kit/props/mine.h"

namespace tusk {
namespace {

// Checked in this order: a barrel that is also breakable breaks rather than explodes.
DamageReceiver* EndingProp(GameObject& object) {
    if (auto* breakable = object.GetComponent<BreakableProp>()) return breakable;
    if (auto* barrel = object.GetComponent<ExplosiveBarrel>()) return barrel;
    // Null when the object has none of the three, which the prop layer turns into passOn.
    return object.GetComponent<Mine>();
}

}  // namespace

// The layer of the object hit decides which receivers are looked up, and a missing one is skipped.
// The outcome's taken flag means a receiver was found and called, even if it ignored the blow
// because it was already broken or dead.
KitHitOutcome DispatchKitHit(GameObject& object, const ShotDamage& damage) {
    KitHitOutcome outcome;
    auto deliver = [&](DamageReceiver* receiver) {
        if (!receiver) return;
        receiver->TakeDamage(damage);
        outcome.taken = true;
    };
    switch (object.layer) {
        case kCharacterLayer:
            deliver(object.GetComponentInParent<CharacterDamageReceiver>());
            break;
        case kBreakableLayer:
            deliver(object.GetComponent<BreakableProp>());
            break;
        case kPropLayer: {
            deliver(object.GetComponent<FallingFruit>());
            DamageReceiver* ending = EndingProp(object);
            deliver(ending);
            // The fruit does not count here: an object with only a fruit returns both taken and
            // passOn as true.
            outcome.passOn = ending == nullptr;
            break;
        }
        default:
            break;
    }
    return outcome;
}

}  // namespace tusk
