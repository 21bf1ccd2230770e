// CameraFrame: the camera's matrices and axes for one frame, shared by every world pass.
#pragma once

#include "engine/core/math.h"

namespace tusk {

class Camera;

struct CameraFrame {
    Mat4 view{1};
    Mat4 projection{1};
    Mat4 viewProjection{1};
    Vec3 position{0, 0, 0};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec2 viewportSize{1, 1};  // pixels

    static CameraFrame From(const Camera& camera, Vec2 viewportSize);
};

}  // namespace tusk
