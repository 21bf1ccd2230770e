// DamageReceiver: a kit prop or character that shots and blasts can damage.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

// One blow: how much, where it landed and which way it travelled (unit).
struct ShotDamage {
    float amount = 0;
    Vec3 point{0};
    Vec3 direction{0, 0, -1};
};

class DamageReceiver : public Component {
public:
    virtual void TakeDamage(const ShotDamage& damage) = 0;
};

}  // namespace tusk
