// MainMenuMovCam: drags into turns.
#include "game/frontend/main_menu_mov_cam.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace tusk {

void MainMenuMovCam::Describe(ComponentTypeBuilder<MainMenuMovCam>& type) {
    type.Field("sensitivity", &MainMenuMovCam::sensitivity).Field("lastTouchPosition", &MainMenuMovCam::lastTouchPosition);
}

void MainMenuMovCam::LateUpdate() {
    const Input& input = GetEngine().input;
    const std::vector<Touch>& touches = input.Touches();
    if (touches.size() == 1) {
        const Touch& touch = touches.front();
        Drag(touch.phase == Touch::Phase::Began, touch.phase == Touch::Phase::Moved, touch.position);
        return;
    }
    // Two fingers or more turn nothing and keep the stored position. The mouse drags on a desktop,
    // where no finger is down (the platform drops the mouse events a touch screen copies).
    if (!touches.empty() || !input.GetMouseButton(0)) return;
    const bool began = input.GetMouseButtonDown(0);
    const Vec2 travel = input.MouseDelta();
    Drag(began, !began && (travel.x != 0 || travel.y != 0), input.MousePosition());
}

void MainMenuMovCam::Drag(bool began, bool moved, Vec2 position) {
    if (began) lastTouchPosition = position;
    if (!moved) return;
    const float degrees = (position.x - lastTouchPosition.x) * sensitivity * GetEngine().time.deltaTime;
    // Turning to the right about +Y is a negative angle in this right-handed frame.
    Transform& transform = GetTransform();
    transform.SetRotation(glm::angleAxis(glm::radians(-degrees), Vec3(0, 1, 0)) * transform.Rotation());
    lastTouchPosition = position;
}

}  // namespace tusk
