// Random colliders for benchmark worlds.
#include "bench/support/random_collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace tusk {

// Picks the shape by the remainder of the index, so index 4 gives a sphere, and draws its sizes
// from the caller's generator, whose state moves on with each call.
float AddRandomCollider(GameObject& prop, int index, std::mt19937& random) {
    std::uniform_real_distribution<float> unit{0, 1};
    switch (index % 3) {
        case 0: {
            const Vec3 size(0.5f + 2.5f * unit(random), 0.5f + 2.5f * unit(random), 0.5f + 2.5f * unit(random));
            prop.AddComponent<BoxCollider>()->SetSize(size);
            return size.y / 2;
        }
        case 1: {
            const float radius = 0.3f + 1.2f * unit(random);
            prop.AddComponent<SphereCollider>()->SetRadius(radius);
            return radius;
        }
        default: {
            auto& capsule = *prop.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.3f + 0.3f * unit(random));
            capsule.SetHeight(1.5f + 1.5f * unit(random));
            // The widest capsule is 1.2 across and the shortest is 1.5 tall, so the height always
            // exceeds the diameter.
            return capsule.Height() / 2;
        }
    }
}

}  // namespace tusk
