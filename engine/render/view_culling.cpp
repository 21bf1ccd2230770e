// View culling: planes taken from the view-projection matrix (each row combination bounds one side).
#include "engine/render/view_culling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/camera_frame.h"

namespace tusk {

ViewCulling::ViewCulling(const CameraFrame& camera, float farthestVisible)
    : culls(true), eye(camera.position), farthest(farthestVisible) {
    const Mat4 m = glm::transpose(camera.viewProjection);
    planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vec4& plane : planes) plane /= glm::length(Vec3(plane));
    // projection[1][1] is cot(fov / 2): half the screen's height spans that many units at distance 1.
    pixelsPerRadian = camera.projection[1][1] * camera.viewportSize.y * 0.5f;
}

ViewCulling::ViewCulling(const CameraFrame& camera, float farClip, float fogStart, float fogEnd)
    : ViewCulling(camera, farClip) {
    // The shaders' fog is f * (2 - f) for f rising 0..1 over the range, leaving (1 - f)^2 of the contrast.
    const float range = std::max(fogEnd - fogStart, 0.0f);
    farthest = std::min(farthest, fogStart + (1 - std::sqrt(kFadedBelowContrast)) * range);
}

bool ViewCulling::Sees(Vec3 center, float radius) const {
    if (!culls) return true;
    if (glm::distance(center, eye) - radius > farthest) return false;
    for (const Vec4& plane : planes)
        if (glm::dot(Vec3(plane), center) + plane.w < -radius) return false;
    return true;
}

float ViewCulling::PixelSize(Vec3 center, float radius) const {
    return 2 * radius / std::max(glm::distance(center, eye), 1e-3f) * pixelsPerRadian;
}

float ViewCulling::PixelsAcross(Vec3 point, float size) const {
    return culls ? PixelSize(point, size / 2) : std::numeric_limits<float>::infinity();
}

PartDetail ViewCulling::DetailFor(Vec3 center, float radius) const {
    if (!culls) return PartDetail::Full;
    const float pixels = PixelSize(center, radius);
    return pixels < kMinimalBelowPixels ? PartDetail::Minimal
           : pixels < kCoarseBelowPixels ? PartDetail::Coarse
                                         : PartDetail::Full;
}

}  // namespace tusk
