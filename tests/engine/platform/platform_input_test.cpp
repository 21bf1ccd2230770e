// Tests for SDL events into input: fingers and the mouse reach the UI once each, keys go by name,
// focus loss reaches the game.
#include <memory>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/platform/windowed_engine.h"

namespace tusk {
namespace {

using Kind = SyntheticEvent::Kind;

// A window with a canvas at one unit per pixel and one button at (100, 80), 80 x 40. It stays hidden:
// then the real pointer and the real focus (other tests open windows meanwhile) never reach it, and
// only the events the test makes up do.
class InputWorld : public WindowedEngine {
public:
    // Without a window the constructor stops early and builds no UI, so a test must check for the
    // window before it pushes events: Push goes through the platform pointer, which is then null.
    InputWorld() : WindowedEngine(HiddenWindow()) {
        if (!HasWindow()) return;
        engine.AddSystem(std::make_unique<UiSystem>(engine));
        GameObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {320, 240};
        GameObject* object = engine.CreateObject("Button", canvas);
        object->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {100, 80}, {80, 40});
        object->AddComponent<Image>();
        // The listener keeps this world's address, so the world has to stay where it was built.
        object->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        // Gives the UI one frame with the button in place before a test sends its first event.
        Frame();
    }
    void PushAt(Kind kind, Vec2 at, bool fromTouch = false) {
        SyntheticEvent event{kind, at};
        // One fixed finger number makes a later FingerUp belong to the earlier FingerDown.
        event.fingerId = 7;
        event.fromTouch = fromTouch;
        Push(event);
    }

    // Static because it supplies the base class's constructor argument, before this object's own
    // members exist.
    static WindowOptions HiddenWindow() {
        WindowOptions options = TestWindow();
        options.hidden = true;
        return options;
    }

    // The button's centre: 100 + 80 / 2 across and 80 + 40 / 2 down.
    const Vec2 onButton{140, 100};
    int clicks = 0;
};

// Press and release go into separate frames to show that the click comes with the release, not
// with the press.
TEST(PlatformInput, TouchPressAndRelease_ClicksTheButton) {
    InputWorld world;
    TUSK_REQUIRE_WINDOW(world);
    world.PushAt(Kind::FingerDown, world.onButton);
    world.Frame();
    EXPECT_EQ(world.clicks, 0);
    world.PushAt(Kind::FingerUp, world.onButton);
    world.Frame();
    EXPECT_EQ(world.clicks, 1);
}

TEST(PlatformInput, MouseEventsSdlMakesFromATouch_DoNotClickAgainNorPressTheMouse) {
    InputWorld world;
    TUSK_REQUIRE_WINDOW(world);
    world.PushAt(Kind::FingerDown, world.onButton);
    // fromTouch marks a mouse event that SDL derived from the finger. It must leave the mouse
    // button up and add no second touch.
    world.PushAt(Kind::MouseDown, world.onButton, true);
    world.Frame();
    EXPECT_FALSE(world.engine.input.GetMouseButton(0));
    EXPECT_EQ(world.engine.input.Touches().size(), 1u);
    world.PushAt(Kind::FingerUp, world.onButton);
    world.PushAt(Kind::MouseUp, world.onButton, true);
    world.Frame();
    // A derived press and release without a finger event beside them, in a frame of their own,
    // must be dropped as well; let through, they would make a second click.
    world.PushAt(Kind::MouseDown, world.onButton, true);
    world.PushAt(Kind::MouseUp, world.onButton, true);
    world.Frame();
    EXPECT_EQ(world.clicks, 1);
}

TEST(PlatformInput, RealMouseClick_ClicksTheButtonAndHoldsTheButtonState) {
    InputWorld world;
    TUSK_REQUIRE_WINDOW(world);
    world.PushAt(Kind::MouseDown, world.onButton);
    world.Frame();
    // GetMouseButtonDown tells of the press in the frame it happened; GetMouseButton, checked
    // after the release, tells whether the button is held.
    EXPECT_TRUE(world.engine.input.GetMouseButtonDown(0));
    EXPECT_EQ(world.engine.input.MousePosition(), world.onButton);
    world.PushAt(Kind::MouseUp, world.onButton);
    world.Frame();
    EXPECT_FALSE(world.engine.input.GetMouseButton(0));
    EXPECT_EQ(world.clicks, 1);
}

// Follows one mouse press through a touch's whole life, one phase per frame: Began, Stationary
// when no event comes, Moved, Ended, and then no touch at all.
TEST(PlatformInput, MouseActingAsATouch_ReportsOneTouchThroughItsPhasesAndOnePress) {
    InputWorld world;
    TUSK_REQUIRE_WINDOW(world);
    world.platform->SetMouseActsAsTouch(true);
    // at() throws when there is no touch, so a touch that vanished too early fails the test
    // instead of reading past the end.
    auto phase = [&] { return world.engine.input.Touches().at(0).phase; };

    world.PushAt(Kind::MouseDown, {20, 20});
    world.Frame();
    ASSERT_EQ(world.engine.input.Touches().size(), 1u);
    // The touch made from the mouse carries the finger number -1, which sets it apart from the
    // finger 7 used elsewhere here.
    EXPECT_EQ(world.engine.input.Touches()[0].fingerId, -1);
    EXPECT_EQ(phase(), Touch::Phase::Began);
    // The press must reach the UI once, not once as a mouse and again as a touch.
    EXPECT_EQ(world.engine.input.PointerEvents().size(), 1u);

    world.Frame();
    EXPECT_EQ(phase(), Touch::Phase::Stationary);
    world.Push({Kind::MouseMove, {30, 24}, {10, 4}});
    world.Frame();
    EXPECT_EQ(phase(), Touch::Phase::Moved);
    EXPECT_EQ(world.engine.input.Touches()[0].delta, Vec2(10, 4));
    world.PushAt(Kind::MouseUp, {30, 24});
    world.Frame();
    EXPECT_EQ(phase(), Touch::Phase::Ended);
    world.Frame();
    EXPECT_TRUE(world.engine.input.Touches().empty());
}

// A touch shows one phase per frame, so with both events in the same frame the Ended has to be
// held back until the next one. Otherwise a game that polls touches would miss the tap's
// beginning.
TEST(PlatformInput, TapShorterThanAFrame_ShowsBeganThenEnded) {
    InputWorld world;
    TUSK_REQUIRE_WINDOW(world);
    world.PushAt(Kind::FingerDown, {20, 20});
    world.PushAt(Kind::FingerUp, {20, 20});
    world.Frame();
    ASSERT_EQ(world.engine.input.Touches().size(), 1u);
    EXPECT_EQ(world.engine.input.Touches()[0].phase, Touch::Phase::Began);
    world.Frame();
    ASSERT_EQ(world.engine.input.Touches().size(), 1u);
    EXPECT_EQ(world.engine.input.Touches()[0].phase, Touch::Phase::Ended);
}

TEST(PlatformInput, KeysGoByName_AndFocusLossReachesTheGameAndLetsThemGo) {
    InputWorld world;
    TUSK_REQUIRE_WINDOW(world);
    for (const char* key : {"W", "Left Shift", "Space"}) world.Push({.kind = Kind::KeyDown, .key = key});
    world.Frame();
    EXPECT_TRUE(world.engine.input.GetKeyDown("W"));
    EXPECT_TRUE(world.engine.input.GetKey("Left Shift"));
    EXPECT_TRUE(world.engine.input.GetKey("Space"));

    // No KeyUp is pushed: losing focus alone must release the held keys, and W must report that
    // release in the same frame, as if it had been let go by hand.
    world.Push({.kind = Kind::FocusLost});
    world.Frame();
    EXPECT_TRUE(world.engine.input.FocusLostThisFrame());
    EXPECT_FALSE(world.engine.input.IsFocused());
    EXPECT_FALSE(world.engine.input.GetKey("W"));
    EXPECT_TRUE(world.engine.input.GetKeyUp("W"));

    world.Push({.kind = Kind::FocusGained});
    world.Frame();
    EXPECT_TRUE(world.engine.input.IsFocused());
    // The loss is reported for a single frame, whereas IsFocused holds its state until the next
    // change.
    EXPECT_FALSE(world.engine.input.FocusLostThisFrame());
}

// With the cursor captured, movement and buttons still reach the game, but no pointer events are
// made, so a full press and release over the button does not click it.
TEST(PlatformInput, RelativeMouse_ReportsMovementButLeavesTheUiAlone) {
    InputWorld world;
    TUSK_REQUIRE_WINDOW(world);
    world.platform->CaptureCursor();
    world.Push({Kind::MouseMove, world.onButton, {12, -5}});
    world.PushAt(Kind::MouseDown, world.onButton);
    world.Frame();
    EXPECT_EQ(world.engine.input.MouseDelta(), Vec2(12, -5));
    EXPECT_TRUE(world.engine.input.GetMouseButtonDown(0));
    EXPECT_TRUE(world.engine.input.PointerEvents().empty());
    world.PushAt(Kind::MouseUp, world.onButton);
    world.Frame();
    EXPECT_EQ(world.clicks, 0);
}

}  // namespace
}  // namespace tusk
