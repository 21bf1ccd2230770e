// Euler-angle conversions.
#include "engine/core/math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace tusk {

Quat QuatFromEulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    // Yaw (Y) * pitch (X) * roll (Z): roll is applied first.
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) * glm::angleAxis(r.z, Vec3(0, 0, 1));
}

Vec3 EulerDegreesFromQuat(const Quat& rotation) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), yaw, pitch, roll);
    return glm::degrees(Vec3(pitch, yaw, roll));
}

}  // namespace tusk
