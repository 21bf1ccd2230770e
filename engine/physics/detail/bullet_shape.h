// Bullet shapes made from collider shapes (private to the physics module).
#pragma once

#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider_shape.h"

namespace tusk {

// The Bullet shape for `shape`, and where its origin sits in the collider's frame.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, Vec3& originInFrame);

}  // namespace tusk
