// Tests for the controls: the touch overlay as one object, touch versus desktop, and the desktop keys.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kit/controls/first_person_controls.h"
#include "kit/controls/touch_overlay.h"
#include "kit/player/player_body.h"
#include "kit/player/player_look.h"
#include "tests/kit/kit_world.h"

namespace tusk::test {
namespace {

// Screen and canvas are both 1280 x 720, so canvas units are pixels.
class Controls : public KitWorld {
protected:
    // Every test starts from a player on flat ground, with the ground's top at y = 0, and with
    // body, look, weapons and overlay all joined through the controls. The overlay is built before
    // it is assigned, since BuildOverlay sets the pointer. The closing frame lets the components
    // start before a test sends input.
    Controls() {
        Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
        GameObject& player = Spawn("Player", {0, 0, 0});
        player.layer = IgnoreRaycastLayer;
        controls = player.AddComponent<FirstPersonControls>();
        body = player.AddComponent<PlayerBody>();
        look = player.AddComponent<PlayerLook>();
        manager = &GunHolder(2);
        manager->GetGameObject().SetParent(&player);
        controls->body = body;
        controls->look = look;
        controls->weapons = manager;
        BuildOverlay();
        controls->touchOverlay = overlay;
        Frames(1);
    }

    // Anchors and pivot are all zero, so the corner is measured from the parent's own corner and y
    // grows downwards. The knob at (70, 70) with size 60 is therefore centred in the 200-wide
    // stick.
    GameObject& Rect(const std::string& name, GameObject& parent, Vec2 corner, Vec2 size) {
        GameObject& object = Spawn(name, {0, 0, 0}, &parent);
        object.AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, corner, size);
        return object;
    }

    void BuildOverlay() {
        GameObject& canvas = Spawn("Canvas", {0, 0, 0});
        canvas.AddComponent<Canvas>();
        overlayObject = &Rect("Touch Controls", canvas, {0, 0}, {1280, 720});
        overlay = overlayObject->AddComponent<TouchOverlay>();
        // The group sits on a child, not on the overlay object, so the controls can be faded out
        // while the overlay itself stays active and can still notice a touch.
        GameObject& shown = Rect("Shown", *overlayObject, {0, 0}, {1280, 720});
        overlay->controlsGroup = shown.AddComponent<CanvasGroup>();
        overlay->lookArea = Rect("Look Area", shown, {640, 0}, {640, 720}).GetComponent<RectTransform>();
        GameObject& stick = Rect("Stick", shown, {100, 420}, {200, 200});
        stick.AddComponent<Image>();
        overlay->moveStick = stick.GetComponent<RectTransform>();
        overlay->stickKnob = Rect("Knob", stick, {70, 70}, {60, 60}).GetComponent<RectTransform>();
        // The button covers x 1080 to 1200 and y 480 to 600, which lies inside the look area.
        GameObject& fire = Rect("Fire", shown, {1080, 480}, {120, 120});
        fire.AddComponent<Image>();
        overlay->fireButton = fire.GetComponent<RectTransform>();
        // Half the stick's width, so a finger on its edge gives full deflection.
        overlay->stickRadius = 100;
    }

    // Replaces the whole list, so there is one finger at a time, and a new id stands for a new
    // finger. The changed flag must be set with the list, here and in Lift.
    void Finger(long long id, Vec2 position, Vec2 delta = {0, 0}) {
        input.touches = {{id, position, delta, Touch::Phase::Moved}};
        input.touchesChanged = true;
    }
    void Lift() {
        input.touches.clear();
        input.touchesChanged = true;
    }
    Vec3 Where() const { return body->GetTransform().Position(); }

    PlayerBody* body;
    PlayerLook* look;
    WeaponManager* manager;
    FirstPersonControls* controls;
    GameObject* overlayObject;
    TouchOverlay* overlay;
};

TEST_F(Controls, StickSteers_OnlyWhileTheOverlayIsShown) {
    Finger(1, {299, 520});  // the stick's right edge: full right
    Frames(30);
    EXPECT_GT(Where().x, 1.5f);
    EXPECT_NEAR(Where().z, 0, 0.05f);
    // The stick's centre is x = 200, so a finger at 299 is 99 to the right, and the knob moves
    // from its rest at 70 to 169.
    EXPECT_NEAR(overlay->stickKnob->anchoredPosition.x, 169, 1e-3) << "the knob follows the finger";

    // The finger is left on the stick, so it is the hiding alone that must stop the player.
    overlayObject->SetActive(false);
    const Vec3 stopped = Where();
    Frames(30);
    EXPECT_NEAR(glm::distance(Where(), stopped), 0, 1e-3) << "a hidden overlay steers nothing";
    EXPECT_EQ(overlay->MoveVector(), Vec2(0, 0));

    overlayObject->SetActive(true);
    Finger(2, {200, 420});  // the stick's top edge: full forward
    Frames(30);
    EXPECT_LT(Where().z, stopped.z - 1.5f);
    Lift();
    Frames(1);
    EXPECT_EQ(overlay->MoveVector(), Vec2(0, 0));
    EXPECT_NEAR(overlay->stickKnob->anchoredPosition.x, 70, 1e-3);
}

TEST_F(Controls, TouchUi_HiddenWhileKeyboardUsed_ShownAgainOnTouch) {
    CanvasGroup& group = *overlay->controlsGroup;
    input.keysDown = {"W"};
    Frames(2);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_FALSE(group.blocksRaycasts) << "presses go through hidden controls";
    // This point is in the look area, clear of the stick and the fire button. W is not released,
    // so the touch alone has to bring the controls back.
    Finger(1, {900, 100});
    Frames(2);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_TRUE(group.blocksRaycasts);
}

TEST_F(Controls, TouchLookAndFire) {
    Finger(4, {900, 300});
    Frames(1);
    // The same id continues the drag begun a frame earlier; the look turns by the delta of 60.
    Finger(4, {960, 300}, {60, 0});
    Frames(1);
    EXPECT_LT(look->Angles().Yaw(), 0) << "dragging right turns right";
    Lift();
    Frames(1);
    const int before = GunOf(*manager, 0).magazineCount;
    // The centre of the fire button. One frame costs one round, and the finger stays down, so the
    // button still reads as held.
    Finger(5, {1140, 540});
    Frames(1);
    EXPECT_EQ(GunOf(*manager, 0).magazineCount, before - 1);
    EXPECT_TRUE(overlay->FireHeld());
}

TEST_F(Controls, Desktop_MovesLooksFiresReloadsSwitchesAndPauses) {
    int pauses = 0;
    controls->onPause.AddListener([&] { ++pauses; });
    // A key counts as held from its press until its name appears in keysUp, so one press walks for
    // all 30 frames. Without the release the player would walk on through the later steps.
    input.keysDown = {"W"};
    Frames(30);
    input.keysUp = {"W"};
    Frames(1);
    EXPECT_LT(Where().z, -1.5f) << "W walks forward (-Z)";

    input.mouseDelta = {50, 0};
    Frames(1);
    EXPECT_LT(look->Angles().Yaw(), 0);

    Weapon& gun = GunOf(*manager, 0);
    const int before = gun.magazineCount;
    input.buttonsDown = {0};
    Frames(1);
    input.buttonsUp = {0};
    Frames(1);
    EXPECT_EQ(gun.magazineCount, before - 1);

    // The shot above left the magazine one round short, so there is something to reload.
    input.keysDown = {"R"};
    Frames(1);
    EXPECT_TRUE(gun.IsReloading());

    // Pressed a frame after the reload began: a switch must start even then.
    input.keysDown = {"Q"};
    Frames(1);
    EXPECT_TRUE(manager->IsSwitching());

    input.keysDown = {"Escape"};
    Frames(1);
    EXPECT_EQ(pauses, 1);
}

// A briefing or result card over the middle of the screen needs the cursor: the mouse stops looking and
// its clicks go to the card, not the gun, until the card goes.
TEST_F(Controls, PanelAcrossTheMiddle_LetsTheMouseGoUntilItCloses) {
    GameObject& canvas = Spawn("Panel Canvas", {0, 0, 0});
    canvas.AddComponent<Canvas>();
    // Covers x 340 to 940 and y 160 to 560, and so the screen's middle at (640, 360).
    GameObject& card = Rect("Card", canvas, {340, 160}, {600, 400});
    card.AddComponent<Image>();
    // The card must be in place for a frame before the mouse acts.
    Frames(1);
    Weapon& gun = GunOf(*manager, 0);
    const int rounds = gun.magazineCount;
    input.mouseDelta = {50, 0};
    input.buttonsDown = {0};
    Frames(1);
    input.buttonsUp = {0};
    Frames(1);
    EXPECT_FLOAT_EQ(look->Angles().Yaw(), 0);
    EXPECT_EQ(gun.magazineCount, rounds);

    card.SetActive(false);
    input.mouseDelta = {50, 0};
    Frames(1);
    EXPECT_LT(look->Angles().Yaw(), 0);
}

TEST_F(Controls, Paused_NothingMoves) {
    // Frames still run at time scale 0, so input keeps arriving; both walking and looking have to
    // ignore it.
    engine.time.timeScale = 0;
    input.keysDown = {"W"};
    input.mouseDelta = {80, 0};
    Frames(20);
    EXPECT_NEAR(Where().z, 0, 1e-4);
    EXPECT_FLOAT_EQ(look->Angles().Yaw(), 0);
}

}  // namespace
}  // namespace tusk::test
