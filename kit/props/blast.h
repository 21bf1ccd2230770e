// Blast: an explosion's effect, damage and push on what stands around it.
#pragma once

#include "engine/core/math.h"

namespace tusk {

class Engine;
class GameObject;
class Template;

struct Blast {
    float radius = 6;    // metres
    float damage = 150;  // at the centre, falling to nothing at the radius
    float force = 12;    // impulse at the centre on bodies that use gravity, newton-seconds
    const Template* effect = nullptr;
    float effectSeconds = 2;  // game seconds before the effect's copy is removed

    // Spawns the effect at `centre` and damages every kit receiver (other than on `source`) and
    // pushes every falling body within the radius. Barrels and mines caught in it go off in turn.
    void Detonate(Engine& engine, const Vec3& centre, const GameObject* source) const;
};

}  // namespace tusk
