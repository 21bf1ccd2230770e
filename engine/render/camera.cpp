// Camera projection and picking.
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"

namespace tusk {

// Turns a camera's settings and its object's transform into projection and view matrices, and uses
// both to map between world points and window pixels. WorldToScreenPoint runs the chain forwards;
// ScreenPointToRay inverts the same product, so the two agree for the same screen size.
void Camera::Describe(ComponentTypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth);
}

Camera* Camera::Main(Engine& engine) {
    Camera* best = nullptr;
    engine.ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        auto* camera = object.GetComponent<Camera>();
        // The strict comparison lets an equal depth found later lose.
        if (camera && camera->IsEnabled() && (!best || camera->depth > best->depth)) best = camera;
    });
    return best;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // At 0 or 180 degrees the tangent in the projection breaks down, so the angle stays inside.
    const float fov = glm::clamp(fieldOfView, 1.0f, 179.0f);
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // The far plane stays at least twice as far as the near one: near 0.1 with far 0.05 gives 0.2.
    return glm::perspective(glm::radians(fov), std::max(aspect, 1e-3f), nearPlane,
                            std::max(farClipPlane, nearPlane * 2));
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    return glm::inverse(glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation()));
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const {
    const Vec4 eye = ViewMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * eye;
    // A point level with the camera has w = 0 and lands mid-screen instead of dividing by zero.
    const Vec2 ndc = clip.w != 0 ? Vec2(clip) / clip.w : Vec2(0);
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, -eye.z};
}

CameraRay Camera::ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const {
    // Undoes the pixel mapping: in a 1280x720 window, pixel (320, 180) becomes (-0.5, 0.5).
    const Vec2 ndc(pixel.x / screenSize.x * 2 - 1, 1 - pixel.y / screenSize.y * 2);
    const Mat4 inverse = glm::inverse(ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix());
    const Vec4 nearPoint = inverse * Vec4(ndc, -1, 1), farPoint = inverse * Vec4(ndc, 1, 1);
    const Vec3 from = Vec3(nearPoint) / nearPoint.w, to = Vec3(farPoint) / farPoint.w;
    return {GetTransform().Position(), glm::normalize(to - from)};
}

}  // namespace tusk
