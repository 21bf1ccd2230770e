// Exact ray tests against boxes, spheres, capsules and height fields.
#include "engine/physics/detail/shape_raycast.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tusk {
namespace {

// Finds where a ray, given in a collider's own frame, enters its shape, and the surface normal
// there. RaycastShape picks the test by kind; spheres and capsule caps share EnterBall, while
// terrain is passed to its height field in unscaled space. The direction must be unit length,
// because the ray parameter is returned as the distance and EnterBall's quadratic leaves out the
// squared length.
std::optional<ShapeHit> RaycastBox(const Vec3& half, const Vec3& origin, const Vec3& direction, float maxDistance) {
    float near = -INFINITY, far = INFINITY;
    int nearAxis = 0;
    // Each axis bounds the ray between two faces; near is the latest entry and far the earliest
    // exit. With half extents 1, origin (-3, 0.5, 0) and direction (1, 0, 0), x gives 2 and 4, the
    // other axes are skipped, and the hit is at 2 with normal (-1, 0, 0).
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces is between them for its whole length or not at all, and
        // dividing by its direction would blow up.
        if (std::abs(direction[i]) < 1e-12f) {
            if (std::abs(origin[i]) > half[i]) return std::nullopt;
            continue;
        }
        float a = (-half[i] - origin[i]) / direction[i], b = (half[i] - origin[i]) / direction[i];
        if (a > b) std::swap(a, b);
        if (a > near) {
            near = a;
            nearAxis = i;
        }
        far = std::min(far, b);
    }
    // A negative near means the ray starts inside the box or the box lies behind it.
    if (near > far || near < 0 || near > maxDistance) return std::nullopt;
    Vec3 normal(0);
    normal[nearAxis] = direction[nearAxis] > 0 ? -1.0f : 1.0f;
    return ShapeHit{near, normal};
}

// Entry into a ball at `centre`; nothing when the ray starts inside or the ball is behind.
std::optional<float> EnterBall(const Vec3& centre, float radius, const Vec3& origin, const Vec3& direction) {
    const Vec3 m = origin - centre;
    // Solves t² + 2bt + c = 0 for the smaller root. From 5 away, straight at a ball of radius 1: b
    // = -5, c = 24, the discriminant is 1 and t = 4.
    const float b = glm::dot(m, direction), c = glm::dot(m, m) - radius * radius;
    if (c < 0 || b > 0) return std::nullopt;
    const float discriminant = b * b - c;
    if (discriminant < 0) return std::nullopt;
    return -b - std::sqrt(discriminant);
}

std::optional<ShapeHit> RaycastSphere(float radius, const Vec3& origin, const Vec3& direction, float maxDistance) {
    const std::optional<float> t = EnterBall(Vec3(0), radius, origin, direction);
    if (!t || *t > maxDistance) return std::nullopt;
    return ShapeHit{*t, glm::normalize(origin + direction * *t)};
}

std::optional<ShapeHit> RaycastCapsule(const ColliderShape& shape, const Vec3& origin, const Vec3& direction,
                                       float maxDistance) {
    const int axis = shape.axis;
    const float r = shape.radius, h = shape.halfSegment;
    // Inside: nearer than the radius to the capsule's segment.
    Vec3 nearestOnSegment(0);
    nearestOnSegment[axis] = std::clamp(origin[axis], -h, h);
    if (glm::dot(origin - nearestOnSegment, origin - nearestOnSegment) < r * r) return std::nullopt;

    std::optional<ShapeHit> best;
    // The side: an infinite cylinder around the axis, kept between the cap centres.
    Vec3 o = origin, d = direction;
    // Without its axis part d is no longer unit length, so the quadratic keeps a. When a is near
    // zero the ray runs along the axis and only the caps can be hit.
    o[axis] = 0;
    d[axis] = 0;
    const float a = glm::dot(d, d), b = glm::dot(o, d), c = glm::dot(o, o) - r * r;
    if (a > 1e-12f && b * b - a * c >= 0) {
        const float t = (-b - std::sqrt(b * b - a * c)) / a;
        const float along = origin[axis] + direction[axis] * t;
        if (t >= 0 && std::abs(along) <= h) best = ShapeHit{t, (o + d * t) / r};
    }
    // The caps: balls at either end, outer halves only.
    for (const float end : {-h, h}) {
        Vec3 centre(0);
        centre[axis] = end;
        const std::optional<float> t = EnterBall(centre, r, origin, direction);
        if (!t || (best && *t >= best->distance)) continue;
        const Vec3 point = origin + direction * *t;
        // The half of the ball facing the segment is inside the capsule, so an entry there is not
        // on its surface. For the end at 1, a point at 0.5 gives -0.5 and is dropped.
        if ((point[axis] - end) * (end < 0 ? -1.0f : 1.0f) < 0) continue;
        best = ShapeHit{*t, glm::normalize(point - centre)};
    }
    if (best && best->distance > maxDistance) return std::nullopt;
    return best;
}

std::optional<ShapeHit> RaycastTerrain(const ColliderShape& shape, const Vec3& origin, const Vec3& direction,
                                       float maxDistance) {
    // In the field's unscaled space the ray keeps its parameter, so t is still a distance.
    const Vec3 scale = shape.terrainScale;
    const std::optional<HeightFieldHit> hit = shape.terrain->Raycast(origin / scale, direction / scale, maxDistance);
    if (!hit) return std::nullopt;
    // Normals scale by the inverse: stretching y by 2 turns (-1, 1, 0) into (-1, 0.5, 0) before
    // normalizing, which is square to the steeper slope.
    return ShapeHit{hit->t, glm::normalize(hit->normal / scale)};
}

}  // namespace

std::optional<ShapeHit> RaycastShape(const ColliderShape& shape, const Vec3& origin, const Vec3& direction,
                                     float maxDistance) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: return RaycastBox(shape.halfExtents, origin, direction, maxDistance);
        case ColliderShape::Kind::Sphere: return RaycastSphere(shape.radius, origin, direction, maxDistance);
        case ColliderShape::Kind::Capsule: return RaycastCapsule(shape, origin, direction, maxDistance);
        case ColliderShape::Kind::Terrain: return RaycastTerrain(shape, origin, direction, maxDistance);
    }
    return std::nullopt;
}

}  // namespace tusk

