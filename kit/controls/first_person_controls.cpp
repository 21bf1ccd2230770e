// FirstPersonControls: reading the devices once per frame.
#include "kit/controls/first_person_controls.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/pointer_capture.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "kit/controls/touch_overlay.h"
#include "kit/player/player_body.h"
#include "kit/player/player_look.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"

namespace tusk {
namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;

Vec2 KeyboardMove(const Input& input) {
    Vec2 move{0, 0};
    if (input.GetKey("W")) move.y += 1;
    if (input.GetKey("S")) move.y -= 1;
    if (input.GetKey("D")) move.x += 1;
    if (input.GetKey("A")) move.x -= 1;
    return move;
}

}  // namespace

void FirstPersonControls::Describe(ComponentTypeBuilder<FirstPersonControls>& type) {
    type.Field("body", &FirstPersonControls::body)
        .Field("look", &FirstPersonControls::look)
        .Field("weapons", &FirstPersonControls::weapons)
        .Field("touchOverlay", &FirstPersonControls::touchOverlay)
        .Field("captureMouse", &FirstPersonControls::captureMouse)
        .Field("onPause", &FirstPersonControls::onPause)
        .Method("RequestPause", &FirstPersonControls::RequestPause);
}

void FirstPersonControls::OnDisable() { CaptureMouse(false); }

void FirstPersonControls::Update() {
    const Engine& engine = GetEngine();
    if (engine.input.GetKeyDown("Escape")) onPause.Invoke();
    // Read after onPause: a pause just raised stops this frame's input too.
    const bool playing = engine.time.timeScale > 0;
    const bool mouseLooks = playing && !PanelAcrossView();
    const PointerCapture* pointer = GetEngine().GetSystem<PointerCapture>();
    const bool capturedBefore = pointer && pointer->IsCursorCaptured();
    CaptureMouse(mouseLooks && captureMouse && engine.input.IsFocused());
    if (TouchOverlay* overlay = touchOverlay.Get(); overlay && overlay->IsActiveAndEnabled()) overlay->Track();
    Steer(playing);
    Aim(playing, mouseLooks, capturedBefore);
    Shoot(playing, mouseLooks);
}

// A panel across the middle of the screen (a briefing, a result, a pause card) needs the cursor to be
// pressed, so the mouse leaves the view alone while one is up; in play the middle holds only the crosshair.
bool FirstPersonControls::PanelAcrossView() const {
    const UiSystem* ui = GetEngine().GetSystem<UiSystem>();
    const Engine::Screen& screen = GetEngine().screen;
    return ui && ui->PointerOverUi(Vec2(screen.width, screen.height) * 0.5f);
}

void FirstPersonControls::Steer(bool playing) {
    PlayerBody* player = body.Get();
    if (!player) return;
    const Input& input = GetEngine().input;
    Vec2 move = playing ? KeyboardMove(input) : Vec2(0, 0);
    const TouchOverlay* overlay = touchOverlay.Get();
    if (playing && overlay && overlay->IsActiveAndEnabled()) move += overlay->MoveVector();
    player->SetMoveInput(move, input.GetKey("Left Shift"));
}

// While another camera shows the scene (a cut-scene, the bullet camera) the player cannot see the view
// turn, so it does not: control comes back looking where the scene left it, not at the ground.
bool FirstPersonControls::ViewShown(const PlayerLook& view) {
    const Camera* shown = Camera::Main(GetEngine());
    return !shown || shown->GetGameObject().GetComponentInParent<PlayerLook>() == &view;
}

void FirstPersonControls::Aim(bool playing, bool mouseLooks, bool capturedBefore) {
    PlayerLook* view = look.Get();
    if (!view || !playing || !ViewShown(*view)) return;
    const PointerCapture* pointer = GetEngine().GetSystem<PointerCapture>();
    // In a window the mouse turns the view only while captured; a free cursor is for menus and panels.
    // The frame the capture begins still holds the free cursor's travel (to the button that closed a
    // panel, and the jump to the window's middle), which is no look.
    if (pointer ? capturedBefore && pointer->IsCursorCaptured() : mouseLooks)
        view->Look(GetEngine().input.MouseDelta(), LookDevice::Mouse);
    const TouchOverlay* overlay = touchOverlay.Get();
    if (overlay && overlay->IsActiveAndEnabled()) view->Look(overlay->LookDelta(), LookDevice::Touch);
}

void FirstPersonControls::Shoot(bool playing, bool mouseLooks) {
    WeaponManager* guns = weapons.Get();
    if (!guns || !playing) return;
    const Input& input = GetEngine().input;
    const Weapon* current = guns->CurrentWeapon();
    const bool automatic = current && current->automatic;
    const TouchOverlay* overlay = touchOverlay.Get();
    const bool overlayShown = overlay && overlay->IsActiveAndEnabled();
    const bool mouseTrigger = automatic ? input.GetMouseButton(kLeftButton) : input.GetMouseButtonDown(kLeftButton);
    const bool touchTrigger = overlayShown && (automatic ? overlay->FireHeld() : overlay->FirePressed());
    if ((mouseTrigger && mouseLooks && !MouseOverUi()) || touchTrigger) guns->Fire();
    if (mouseLooks && input.GetMouseButtonDown(kRightButton)) guns->ToggleScope();
    if (input.GetKeyDown("R")) guns->Reload();
    if (input.GetKeyDown("Q") || input.MouseWheelSteps() != 0) guns->SelectNextWeapon();
}

void FirstPersonControls::CaptureMouse(bool capture) {
    PointerCapture* pointer = GetEngine().GetSystem<PointerCapture>();
    if (!pointer || pointer->IsCursorCaptured() == capture) return;
    if (capture)
        pointer->CaptureCursor();
    else
        pointer->ReleaseCursor();
}

bool FirstPersonControls::MouseOverUi() const {
    const UiSystem* ui = GetEngine().GetSystem<UiSystem>();
    if (!ui) return false;
    const PointerCapture* pointer = GetEngine().GetSystem<PointerCapture>();
    // A captured cursor sits nowhere the player can see: only a press the UI took counts.
    const bool cursorShown = !pointer || !pointer->IsCursorCaptured();
    return ui->IsPointerCaptured(-1) || (cursorShown && ui->PointerOverUi(GetEngine().input.MousePosition()));
}

}  // namespace tusk
