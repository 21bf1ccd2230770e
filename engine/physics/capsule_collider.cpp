// CapsuleCollider: its content fields and scaled shape.
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/content/component_registry.h"
#include "engine/content/field_codecs.h"

namespace tusk {

void CapsuleCollider::Describe(ComponentTypeBuilder<CapsuleCollider>& type) {
    DescribeCollider(type);
    type.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::SetRadius(float metres) {
    radius = metres;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float metres) {
    height = metres;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape(const Vec3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = std::clamp(direction, 0, 2);
    const Vec3 s = glm::abs(lossyScale);
    // The caps stay round: the radius takes the larger of the two scales across the axis.
    const float across = std::max(s[(shape.axis + 1) % 3], s[(shape.axis + 2) % 3]);
    shape.radius = std::abs(radius) * across;
    shape.halfSegment = std::max(0.0f, std::abs(height) * s[shape.axis] * 0.5f - shape.radius);
    return shape;
}

}  // namespace tusk
