// Bullet shapes made from collider shapes.
#include "engine/physics/detail/bullet_shape.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace tusk {
namespace {

// Bullet rounds box edges by the margin; keep that small against the box so overlaps stay true.
constexpr float kBoxMargin = 0.04f;
// Lower limit for box half extents, radii and a terrain's height range, so a collider scaled to 0
// still gives Bullet a shape with some volume.
constexpr float kSmallest = 1e-4f;

std::unique_ptr<btCollisionShape> MakeBox(const Vec3& halfExtents) {
    const Vec3 half = glm::max(halfExtents, Vec3(kSmallest));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The margin is at most a tenth of the thinnest half extent: a half extent of 0.5 keeps 0.04,
    // while 0.1 lowers it to 0.01.
    box->setMargin(std::min(kBoxMargin, 0.1f * std::min({half.x, half.y, half.z})));
    return box;
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float halfSegment, int axis) {
    // Bullet's capsule height runs between the cap centres, without the caps: radius 0.5 and half
    // segment 0.5 pass a height of 1 for a capsule 2 long overall.
    const float r = std::max(radius, kSmallest), height = 2 * halfSegment;
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, height);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, height);
        default: return std::make_unique<btCapsuleShape>(r, height);
    }
}

// Bullet centres a height field on its bounding box; our fields start at their corner.
std::unique_ptr<btCollisionShape> MakeTerrain(const HeightField& field, const Vec3& scale, Vec3& originInFrame) {
    const float minHeight = field.MinHeight(), maxHeight = std::max(field.MaxHeight(), field.MinHeight() + kSmallest);
    // Bullet keeps the pointer to the heights and does not copy them, so the field must outlive
    // the shape. The 1 makes Y the up axis.
    auto terrain = std::make_unique<btHeightfieldTerrainShape>(field.Resolution(), field.Resolution(),
                                                               field.Heights().data(), minHeight, maxHeight, 1, false);
    // Bullet's grid has a spacing of 1, so the field's spacing goes into the horizontal scale.
    terrain->setLocalScaling(btVector3(field.Spacing().x * scale.x, scale.y, field.Spacing().y * scale.z));
    // For a 100 by 100 field with heights from 0 to 10 at scale 1, the shape's origin lies at (50,
    // 5, 50) in the collider's frame.
    originInFrame = Vec3(field.Size().x * 0.5f, (minHeight + maxHeight) * 0.5f, field.Size().y * 0.5f) * scale;
    return terrain;
}

}  // namespace

// The caller has to offset the shape by `originInFrame`, which stays 0 for all kinds but terrain.
// A terrain shape must come with its field set, since the pointer is dereferenced here.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, Vec3& originInFrame) {
    originInFrame = Vec3(0);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: return MakeBox(shape.halfExtents);
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(shape.radius, kSmallest));
        case ColliderShape::Kind::Capsule: return MakeCapsule(shape.radius, shape.halfSegment, shape.axis);
        case ColliderShape::Kind::Terrain: return MakeTerrain(*shape.terrain, shape.terrainScale, originInFrame);
    }
    return MakeBox(shape.halfExtents);
}

}  // namespace tusk
