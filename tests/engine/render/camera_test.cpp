// Tests for cameras: which one draws, projection that widens on wide windows, and screen/world mapping.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace tusk {
namespace {

struct CameraWorld {
    Camera* Add(const std::string& name, float depth) {
        Camera* camera = engine.CreateObject(name)->AddComponent<Camera>();
        camera->depth = depth;
        return camera;
    }
    // Declared before the engine, which takes a reference to it: members are built in this order
    // and destroyed in reverse.
    ManualClock clock;
    Engine engine{clock};
};

// Rules the cameras out one by one, first by disabling the component, then by deactivating the
// object. With no camera the result is null, and at equal depth High, added first, wins over
// Equal.
TEST(Camera, Main_IsTheActiveEnabledCameraWithTheHighestDepth) {
    CameraWorld world;
    EXPECT_EQ(Camera::Main(world.engine), nullptr);
    Camera* low = world.Add("Low", 0);
    Camera* high = world.Add("High", 2);
    Camera* equal = world.Add("Equal", 2);
    EXPECT_EQ(Camera::Main(world.engine), high);
    high->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world.engine), equal);
    equal->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world.engine), low);
}

TEST(Camera, WideWindows_KeepTheVerticalViewAndSeeMoreAtTheSides) {
    CameraWorld world;
    Camera* camera = world.Add("Eye", 0);
    // The field is vertical: 30 degrees up and down. At 2:1 the sides reach atan(2 * tan 30) = 49
    // degrees, so a point at 40 degrees comes into view.
    camera->fieldOfView = 60;
    // 40 degrees to the side: outside a square window's view (30 degrees each way), inside a 2:1 one.
    const Vec3 aside(std::sin(glm::radians(40.0f)) * 10, 0, -std::cos(glm::radians(40.0f)) * 10);
    const Vec3 above(0, std::sin(glm::radians(35.0f)) * 10, -std::cos(glm::radians(35.0f)) * 10);
    EXPECT_GT(camera->WorldToScreenPoint(aside, {500, 500}).x, 500);
    EXPECT_LT(camera->WorldToScreenPoint(aside, {1000, 500}).x, 1000);
    // Screen y grows downward, so a point above the view, at 35 degrees against 30, lands below
    // zero.
    EXPECT_LT(camera->WorldToScreenPoint(above, {1000, 500}).y, 0);
    // A scope zoom: a narrower field brings the point further from the middle.
    const float wide = camera->WorldToScreenPoint(Vec3(1, 0, -10), {1000, 500}).x;
    // At 60 degrees the point lies about 43 pixels right of the middle, at 20 degrees about 142.
    camera->fieldOfView = 20;
    EXPECT_GT(camera->WorldToScreenPoint(Vec3(1, 0, -10), {1000, 500}).x, wide);
}

TEST(Camera, ScreenPointsAndRays_AreInverses) {
    CameraWorld world;
    Camera* camera = world.Add("Eye", 0);
    camera->GetTransform().SetPosition({3, 2, 1});
    camera->GetTransform().SetEulerAngles({-10, 30, 0});
    const Vec2 screen(800, 450);
    const Transform& eye = camera->GetTransform();
    const Vec3 centre = camera->WorldToScreenPoint(eye.Position() + eye.Forward() * 7.0f, screen);
    // A point straight ahead lands in the middle of the 800 x 450 screen, and z is its distance in
    // front of the camera.
    EXPECT_NEAR(centre.x, 400, 1e-2f);
    EXPECT_NEAR(centre.y, 225, 1e-2f);
    EXPECT_NEAR(centre.z, 7, 1e-3f);

    const Vec3 target(-4, 5, -20);
    const Vec3 onScreen = camera->WorldToScreenPoint(target, screen);
    const CameraRay ray = camera->ScreenPointToRay(Vec2(onScreen), screen);
    // The cross product vanishes when the ray runs parallel to the line from its own origin to the
    // target.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(target - ray.origin))), 0, 1e-4f);
    // A negative z is how a caller can tell that a point lies behind the camera.
    EXPECT_LT(camera->WorldToScreenPoint(eye.Position() - eye.Forward(), screen).z, 0);
}

}  // namespace
}  // namespace tusk
