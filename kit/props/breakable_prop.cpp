// BreakableProp: health, then debris.
#include "kit/props/breakable_prop.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"

namespace tusk {

// Takes each hit off health; the hit that spends it leaves debris in the prop's place and pose,
// and the prop is destroyed.
void BreakableProp::Describe(ComponentTypeBuilder<BreakableProp>& type) {
    type.Field("health", &BreakableProp::health)
        .Field("debris", &BreakableProp::debris)
        .Field("debrisSeconds", &BreakableProp::debrisSeconds);
}

void BreakableProp::TakeDamage(const ShotDamage& damage) {
    if (broken) return;
    health -= damage.amount;
    // Health of exactly 0 breaks it: two hits of 20 spend the default 40.
    if (health > 0) return;
    broken = true;
    Transform& transform = GetTransform();
    if (debris) {
        if (GameObject* pieces = GetEngine().Instantiate(*debris, transform.Position(), transform.Rotation()))
            GetEngine().Destroy(pieces, debrisSeconds);
    }
    GetEngine().Destroy(&GetGameObject());
}

}  // namespace tusk
