// The physics module's component types for scene and template files.
#include "engine/physics/physics_components.h"

#include "engine/content/component_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"

namespace tusk {

// Registers the collider types and Rigidbody, pairing each name with its type's Describe function.
// The strings are the names the registry knows these types by, so changing one also means changing
// the scene and template files that use it.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Add<BoxCollider>("BoxCollider", &BoxCollider::Describe);
    registry.Add<SphereCollider>("SphereCollider", &SphereCollider::Describe);
    registry.Add<CapsuleCollider>("CapsuleCollider", &CapsuleCollider::Describe);
    registry.Add<TerrainCollider>("TerrainCollider", &TerrainCollider::Describe);
    registry.Add<Rigidbody>("Rigidbody", &Rigidbody::Describe);
}

}  // namespace tusk
