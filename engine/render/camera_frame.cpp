// Camera frame.
#include "engine/render/camera_frame.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace tusk {

// Gathers one camera's matrices, position and axes into a value that does not follow later camera
// changes. A viewport without height gets aspect 1, which avoids dividing by zero.
CameraFrame CameraFrame::From(const Camera& camera, Vec2 viewportSize) {
    CameraFrame frame;
    frame.viewportSize = viewportSize;
    const float aspect = viewportSize.y > 0 ? viewportSize.x / viewportSize.y : 1;
    frame.view = camera.ViewMatrix();
    frame.projection = camera.ProjectionMatrix(aspect);
    // The view applies first, so it stands on the right.
    frame.viewProjection = frame.projection * frame.view;
    const Transform& t = camera.GetTransform();
    frame.position = t.Position();
    frame.right = t.Right();
    frame.up = t.Up();
    return frame;
}

}  // namespace tusk
