// Transform: world values are composed from the parents on demand.
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace tusk {

// World values are found by recursion up the parents to the root, so a query costs more the deeper
// the object sits, and a parent's change shows in the next one. World setters store a local value
// worked out from the parent's pose at that moment.
Transform* Transform::Parent() const {
    GameObject* parent = owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Mat4 Transform::LocalMatrix() const {
    // Applied right to left: a point at x = 1 with scale 2, no rotation and position x = 5 lands
    // at 7.
    return glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1), localScale);
}

Mat4 Transform::LocalToWorld() const {
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* parent = Parent();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* parent = Parent();
    // Solves world = parent * local for local; normalizing keeps rounding errors from piling up.
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    // Multiplied per axis, with rotations between the levels left out.
    return parent ? parent->LossyScale() * localScale : localScale;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1));
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 direction = worldTarget - Position();
    // Too close to give a direction, so the rotation stays.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(glm::quatLookAt(glm::normalize(direction), worldUp));
}

}  // namespace tusk
