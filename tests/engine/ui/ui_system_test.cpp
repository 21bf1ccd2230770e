// Tests for pointer delivery: clicks, blocking panels, refused presses, toggles and automation clicks.
#include <functional>

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_world.h"

namespace tusk {
namespace {

// The centre of the "Play" button, which covers x 100 to 200 and y 100 to 150.
const Vec2 onButton{150, 125};
// Outside the button but still within the panel, which has no image and so takes no presses.
const Vec2 offButton{600, 500};

// A full-screen panel holding the "Play" button.
struct PlayScene {
    // The order of these members matters, as they are initialised from top to bottom: the panel
    // needs the world, and the button needs the world, the counter and the panel.
    UiWorld world;
    int clicks = 0;
    GameObject* panel = world.AddBox("Panel", {0, 0}, {1280, 720});
    Button* button = world.AddButton("Play", {100, 100}, {100, 50}, clicks, panel);
};

// Each test gets a scene of its own through the fixture. Tests that need a new scene for every
// case create a PlayScene themselves.
class UiSystemTest : public testing::Test, protected PlayScene {};

// The click comes with the release and not with the press, and a further frame without events must
// not repeat it.
TEST_F(UiSystemTest, PressAndReleaseOverButton_ClicksOnce) {
    world.Press(onButton);
    EXPECT_EQ(clicks, 0);
    world.Release(onButton);
    EXPECT_EQ(clicks, 1);
    world.Frame();
    EXPECT_EQ(clicks, 1);

    // Press and release within one frame count as well.
    world.Frame({{PointerEvent::Kind::Press, 7, onButton}, {PointerEvent::Kind::Release, 7, onButton}});
    // Both events came in a single frame, so they have to be handled one by one; looking only at
    // the pointer's state at the end of the frame would miss the press.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiSystemTest, PressThatLeavesTheButton_ClicksOnlyIfReleasedBackOverIt) {
    world.Press(onButton);
    world.Move(offButton);
    world.Release(offButton);
    EXPECT_EQ(clicks, 0);

    world.Press(onButton);
    world.Release(offButton);
    EXPECT_EQ(clicks, 0);

    // A release over the button is not enough: the press must have started there too.
    world.Press(offButton);
    world.Release(onButton);
    EXPECT_EQ(clicks, 0);

    world.Press(onButton);
    world.Move(offButton);
    world.Move(onButton);
    world.Release(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, PanelAboveButton_SwallowsThePressUnlessItLetsPressesThrough) {
    struct Case {
        const char* name;
        std::function<void(GameObject& cover)> setUp;
        int clicks;
    };
    const Case cases[] = {
        {"a plain panel", [](GameObject&) {}, 0},
        {"an image that is no raycast target", [](GameObject& c) { c.GetComponent<Image>()->raycastTarget = false; }, 1},
        {"a group that does not block", [](GameObject& c) { c.AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 1},
        {"a hidden panel", [](GameObject& c) { c.SetActive(false); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so the count starts again for each of them.
        clicks = 0;
        // A later sibling of the button's panel, so drawn over it.
        GameObject* cover = world.AddImage("Cover", {0, 0}, {1280, 720});
        c.setUp(*cover);
        world.Tap(onButton);
        EXPECT_EQ(clicks, c.clicks);
        // The cover must be gone before the next case, or the plain panel would go on swallowing
        // its taps.
        world.engine.Destroy(cover);
        world.Frame();
    }
}

TEST_F(UiSystemTest, PressOnUi_IsCapturedUntilTheFrameAfterItsRelease) {
    // The panel lies under this point, but without an image it does not count as UI, so the press
    // stays with the game.
    world.Press(offButton, 3);
    EXPECT_FALSE(world.ui.IsPointerCaptured(3));  // nothing of the UI there
    EXPECT_FALSE(world.ui.PointerOverUi(offButton));
    world.Release(offButton, 3);

    // Covers x 500 to 700 and y 400 to 600, so the point that was free before is now blocked.
    world.AddImage("Blocker", {500, 400}, {200, 200});
    EXPECT_TRUE(world.ui.PointerOverUi(offButton));
    // A control and a plain image capture alike. Capture belongs to one pointer: while 3 is
    // captured, 4 stays free.
    for (Vec2 point : {onButton, offButton}) {
        world.Press(point, 3);
        EXPECT_TRUE(world.ui.IsPointerCaptured(3));
        EXPECT_FALSE(world.ui.IsPointerCaptured(4));
        world.Release(point, 3);
        EXPECT_TRUE(world.ui.IsPointerCaptured(3));  // the game still sees that release as the UI's
        // The capture ends only with this next frame, so code that asks during the release's own
        // frame still gets true.
        world.Frame();
        EXPECT_FALSE(world.ui.IsPointerCaptured(3));
    }
}

TEST(UiSystem, RefusedButton_IsNeitherClickedByPressNorByScriptAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(PlayScene&)> setUp;
        const char* whyNot;
    };
    const Case cases[] = {
        {"not interactable", [](PlayScene& s) { s.button->interactable = false; }, "\"Play\" is not interactable"},
        {"in a group that is not interactable",
         [](PlayScene& s) { s.panel->AddComponent<CanvasGroup>()->interactable = false; },
         "\"Play\" is not interactable"},
        {"inactive", [](PlayScene& s) { s.button->GetGameObject().SetActive(false); }, "\"Play\" is inactive"},
        {"under an inactive panel", [](PlayScene& s) { s.panel->SetActive(false); }, "\"Play\" is inactive"},
        {"on a disabled canvas", [](PlayScene& s) { s.world.canvas->SetEnabled(false); },
         "\"Play\" is not on a shown canvas"},
        {"with its button disabled", [](PlayScene& s) { s.button->SetEnabled(false); }, "\"Play\" has no button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, because the setups switch things off and nothing switches
        // them back on.
        PlayScene scene;
        c.setUp(scene);
        scene.world.Tap(onButton);
        std::string whyNot;
        // The scripted click must obey the same conditions as the tap above; in addition it
        // returns false and fills in the reason.
        EXPECT_FALSE(scene.world.ui.Click(scene.button->GetGameObject(), &whyNot));
        // The reason names the object that was asked for, even when the cause is further up, such
        // as its panel or group. A disabled Button is reported as no button at all.
        EXPECT_EQ(whyNot, c.whyNot);
        EXPECT_EQ(scene.clicks, 0);
    }
}

// The panel contains the button, yet clicking the panel is refused: Click does not look for a
// control among the children.
TEST_F(UiSystemTest, Click_PressesTheControlOnThatObjectOnly) {
    std::string whyNot;
    EXPECT_TRUE(world.ui.Click(button->GetGameObject(), &whyNot));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(world.ui.Click(*panel, &whyNot));
    EXPECT_EQ(whyNot, "\"Panel\" has no button");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, PressOnALabel_GoesToTheButtonBehindIt) {
    // The label is a child of the button and covers it exactly, so each tap on the button is also
    // a tap on the label.
    GameObject* label = world.AddBox("Label", {0, 0}, {100, 50}, &button->GetGameObject());
    label->AddComponent<Text>()->SetText("Play");
    world.Tap(onButton);
    EXPECT_EQ(clicks, 1);

    // A label that takes presses itself still hands them to its button.
    label->GetComponent<Text>()->raycastTarget = true;
    // Now the label is what the press meets, and the click has to reach the button through the
    // label's parent.
    world.Tap(onButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiSystemTest, OverlappingControls_TheTopMostTakesThePress) {
    int laterClicks = 0, overlayClicks = 0;
    // Overlaps "Play" from x 120 to 200 and y 110 to 150, and being the later sibling it lies on
    // top there.
    world.AddButton("Later sibling", {120, 110}, {100, 50}, laterClicks, panel);
    GameObject* overlay = world.engine.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortOrder = 1;
    world.AddButton("Overlay button", {140, 115}, {20, 20}, overlayClicks, overlay);

    world.Tap({150, 125});  // under all three
    world.Tap({130, 120});  // under both siblings
    world.Tap({105, 105});  // under "Play" alone
    // Each of the three taps must count exactly once, for the top control at its point; nothing is
    // passed on to the controls below.
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(laterClicks, 1);
    EXPECT_EQ(clicks, 1);

    // The sort order, not the scene order, puts a canvas on top.
    overlay->GetComponent<Canvas>()->sortOrder = -1;
    // The overlay is now below the main canvas although it was created last, so the same point
    // goes to the later sibling, whose count rises to 2.
    world.Tap({150, 125});
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(laterClicks, 2);
}

TEST(Toggle, Tap_FlipsItAndNotifiesTheNewState) {
    UiWorld world;
    Toggle* toggle = world.AddImage("Sound", {0, 0}, {60, 60})->AddComponent<Toggle>();
    // Records every notification in order, so that missing and surplus ones both show up.
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });

    world.Tap({30, 30});
    world.Tap({30, 30});
    // The toggle starts on, so the first tap reports false and the second true.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle->isOn);

    // Code setting the state: no news when nothing changes, or when asked to stay quiet.
    toggle->SetIsOn(true);
    // The second argument suppresses the notification, but the state still changes, as the next
    // line checks.
    toggle->SetIsOn(false, false);
    EXPECT_FALSE(toggle->isOn);
    EXPECT_TRUE(world.ui.Click(toggle->GetGameObject()));
    // Only one entry was added, the true from Click. Neither SetIsOn call left a trace, or there
    // would be another true or a false before it.
    EXPECT_EQ(heard, (std::vector<bool>{false, true, true}));
}

}  // namespace
}  // namespace tusk
