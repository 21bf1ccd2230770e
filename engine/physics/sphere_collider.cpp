// SphereCollider: its content fields and scaled shape.
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/content/component_registry.h"
#include "engine/content/field_codecs.h"

namespace tusk {

// Registers the radius as a content field and turns it into a scaled sphere shape; setting a new
// radius reports a shape change to the base collider.
void SphereCollider::Describe(ComponentTypeBuilder<SphereCollider>& type) {
    DescribeCollider(type);
    type.Field("radius", &SphereCollider::radius);
}

void SphereCollider::SetRadius(float metres) {
    radius = metres;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape(const Vec3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    const Vec3 s = glm::abs(lossyScale);
    // Uneven scale keeps the ball round: radius 0.5 at scale (1, -3, 2) gives 0.5 * 3 = 1.5.
    shape.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return shape;
}

}  // namespace tusk
