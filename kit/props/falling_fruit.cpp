// FallingFruit: hanging, then falling.
#include "kit/props/falling_fruit.h"

#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace tusk {
namespace {

// The shot's own push found the fruit weightless and did nothing; this nudge sends it off the branch.
constexpr float kKnockImpulse = 0.4f;  // newton-seconds

}  // namespace

void FallingFruit::Describe(ComponentTypeBuilder<FallingFruit>&) {}

void FallingFruit::Awake() {
    if (Rigidbody* body = GetGameObject().GetComponent<Rigidbody>()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
}

void FallingFruit::TakeDamage(const ShotDamage& damage) {
    if (fallen) return;
    fallen = true;
    if (Rigidbody* body = GetGameObject().GetComponent<Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->AddForceAtPosition(damage.direction * kKnockImpulse, damage.point, ForceMode::Impulse);
    }
}

}  // namespace tusk
