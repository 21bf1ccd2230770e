// Camera: where the world is seen from. The enabled camera with the highest depth draws.
//
// The field of view is vertical, so a wider window sees more at the sides; a scope zooms by narrowing it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

class Engine;
template <class C>
class ComponentTypeBuilder;

struct CameraRay {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, -1};  // unit length
};

class Camera : public Component {
public:
    static void Describe(ComponentTypeBuilder<Camera>& type);
    // The camera that draws: active, enabled, highest depth (the first found among equals); or nullptr.
    static Camera* Main(Engine& engine);

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000;
    float depth = 0;

    // `aspect` is width / height.
    Mat4 ProjectionMatrix(float aspect) const;
    // World to camera space; the object's scale does not squash the view.
    Mat4 ViewMatrix() const;

    // Pixels from the top-left of a `screenSize` window; z is the distance in front of the camera
    // (negative behind it), for markers that follow targets.
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    // The ray through a pixel, from the camera's position.
    CameraRay ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const;
};

}  // namespace tusk
