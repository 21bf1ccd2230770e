// BoxCollider: its content fields and scaled shape.
#include "engine/physics/box_collider.h"

#include "engine/content/component_registry.h"
#include "engine/content/field_codecs.h"

namespace tusk {

// Describes a box collider's fields and turns its size and the object's scale into a shape;
// SetSize also reports the change so a collider already in the world is rebuilt.
void BoxCollider::Describe(ComponentTypeBuilder<BoxCollider>& type) {
    DescribeCollider(type);
    type.Field("size", &BoxCollider::size);
}

void BoxCollider::SetSize(const Vec3& extent) {
    size = extent;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape(const Vec3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // Mirrored scales count as positive: size 2 at scale -3 gives a half extent of 3.
    shape.halfExtents = glm::abs(size * lossyScale) * 0.5f;
    return shape;
}

}  // namespace tusk
