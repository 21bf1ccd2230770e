// The physics module's component types for scene and template files.
#pragma once

namespace tusk {

class ComponentRegistry;

// BoxCollider, SphereCollider, CapsuleCollider, TerrainCollider and Rigidbody.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace tusk
