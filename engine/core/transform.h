// Transform: an object's place in its parent, and its place in the world.
//
// Axes are right-handed: +X right, +Y up, and an object looks along -Z (its Forward()).
#pragma once

#include "engine/core/math.h"

namespace tusk {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vec3& p) { localPosition = p; }
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quat& r) { localRotation = glm::normalize(r); }
    Vec3 LocalEulerAngles() const { return EulerDegreesFromQuat(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation = QuatFromEulerDegrees(degrees); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vec3& s) { localScale = s; }

    // World space (computed through the parents; nothing is cached).
    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return EulerDegreesFromQuat(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, -1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }

    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

    GameObject& GetGameObject() const { return owner; }
    Transform* Parent() const;

private:
    GameObject& owner;
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};
};

}  // namespace tusk
