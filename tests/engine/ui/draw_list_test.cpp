// Tests for the draw list: order, group opacity, state colours, bars, checkmarks and pixel sizes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_world.h"

namespace tusk {
namespace {

// Images by icon, texts by their text.
std::vector<std::string> Names(const UiDrawList& items) {
    // Reduces the list to names in drawing order, so that one vector comparison checks the order
    // as well as which items are present.
    std::vector<std::string> names;
    for (const UiDrawItem& item : items) names.push_back(item.kind == UiDrawItem::Kind::Image ? item.icon : item.text);
    return names;
}

// Names() identifies an image by its icon, so the icon is set to the same string that is passed as
// the image's name.
GameObject* AddIcon(UiWorld& world, const std::string& icon, GameObject* parent = nullptr) {
    GameObject* object = world.AddImage(icon, {0, 0}, {10, 10}, parent);
    object->GetComponent<Image>()->icon = icon;
    return object;
}

// Puts the text on the given object itself. On an object from AddIcon that gives one object with
// both an image and a text.
Text* AddLabel(GameObject& object, const std::string& text) {
    Text* label = object.AddComponent<Text>();
    label->SetText(text);
    return label;
}

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// The expected order is depth first: "a", then its children "a label" and "a2", then the next root
// "b". Only "b" has image and text on the same object, so it alone shows that the image comes
// first.
TEST(UiDrawList, Order_IsCanvasSortOrderThenHierarchyImageBeforeText) {
    UiWorld world;
    GameObject* a = AddIcon(world, "a");
    AddLabel(*world.AddBox("label", {0, 0}, {10, 10}, a), "a label");
    AddIcon(world, "a2", a);
    AddLabel(*AddIcon(world, "b"), "b text");
    AddIcon(world, "hidden")->SetActive(false);
    // Switching off the Image component alone removes the item too, just as deactivating the whole
    // object does above.
    AddIcon(world, "disabled")->GetComponent<Image>()->SetEnabled(false);
    // Later in the scene but sorted below.
    GameObject* under = world.engine.CreateObject("Under");
    under->AddComponent<Canvas>()->sortOrder = -1;
    AddIcon(world, "under", under);

    EXPECT_EQ(Names(world.ui.BuildDrawList()),
              (std::vector<std::string>{"under", "a", "a label", "a2", "b", "b text"}));
}

// Alphas multiply down the tree. The inner group ends at 0.5 * 0.5 = 0.25, its image with its own
// alpha of 0.8 at 0.2, and the text at 0.25. The group on the panel also fades the panel's own
// image.
TEST(UiDrawList, CanvasGroupAlpha_MultipliesIntoEveryItemBelowIt) {
    UiWorld world;
    GameObject* panel = AddIcon(world, "panel");
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = AddIcon(world, "inner", panel);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    Text* label = AddLabel(*inner, "inner text");
    // The shadow has its own colour in the draw item, and it must fade with the groups as well:
    // 0.125 is 0.25 times the shadow colour's alpha of 0.5.
    label->shadow = true;
    AddIcon(world, "outside");

    const UiDrawList items = world.ui.BuildDrawList();
    ASSERT_EQ(Names(items), (std::vector<std::string>{"panel", "inner", "inner text", "outside"}));
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    ExpectColor(items[1].color, {1, 0, 0, 0.2f});
    EXPECT_FLOAT_EQ(items[2].color.a, 0.25f);
    EXPECT_FLOAT_EQ(items[2].shadowColor.a, 0.125f);
    EXPECT_FLOAT_EQ(items[3].color.a, 1);
}

TEST(UiDrawList, ButtonImage_ShowsTheColourOfItsState) {
    UiWorld world;
    int clicks = 0;
    Button* button = world.AddButton("Go", {0, 0}, {100, 100}, clicks);
    // A green of 0.5 tells multiplying from replacing: each state colour below must come out
    // multiplied by the image's own colour.
    button->TargetImage()->SetColor({1, 0.5f, 1, 1});
    button->normalColor = {1, 1, 1, 1};
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    // A factor above 1 brightens: 1.5 * 0.5 = 0.75. Clamping the state colour to 1 before
    // multiplying would lose the highlight.
    button->highlightedColor = {1, 1.5f, 1, 1};
    button->disabledColor = {1, 1, 1, 0.5f};
    // Builds a new list at each call, since the colour is worked out from the button's state at
    // that moment.
    auto drawn = [&] { return world.ui.BuildDrawList().at(0).color; };

    ExpectColor(drawn(), {1, 0.5f, 1, 1});
    world.Move({50, 50});  // the mouse comes to rest over it
    ExpectColor(drawn(), {1, 0.75f, 1, 1});
    // The expected colour is still the highlight, because the mouse has not left the button;
    // pointer 3 neither adds to it nor ends it.
    world.Move({50, 50}, 3);  // a finger moving over it does not hover
    ExpectColor(drawn(), {1, 0.75f, 1, 1});
    // Pressed takes precedence over hovered: green is 0.5 * 0.5 = 0.25, not 0.75.
    world.Press({50, 50});
    ExpectColor(drawn(), {0.5f, 0.25f, 0.5f, 1});
    world.Move({300, 300});  // held, but no longer over it
    ExpectColor(drawn(), {1, 0.5f, 1, 1});
    world.Move({50, 50});
    ExpectColor(drawn(), {0.5f, 0.25f, 0.5f, 1});
    // After the release the mouse is still over the button, so it falls back to the highlighted
    // colour and not to the normal one.
    world.Release({50, 50});
    ExpectColor(drawn(), {1, 0.75f, 1, 1});
    world.Move({300, 300});
    ExpectColor(drawn(), {1, 0.5f, 1, 1});
    world.Move({50, 50});
    // Disabled wins over hovered: the mouse is over the button, yet green stays at 0.5 and only
    // the alpha is halved.
    button->interactable = false;
    ExpectColor(drawn(), {1, 0.5f, 1, 0.5f});

    // With a target graphic elsewhere, that image shows the state and its own stays as it is.
    GameObject* frame = AddIcon(world, "frame");
    button->targetGraphic = frame->GetComponent<Image>();
    // The frame was added after the button, so it is item 1 and carries the disabled alpha, while
    // item 0 returns to the plain image colour.
    const UiDrawList items = world.ui.BuildDrawList();
    ASSERT_EQ(items.size(), 2u);
    ExpectColor(items[0].color, {1, 0.5f, 1, 1});
    ExpectColor(items[1].color, {1, 1, 1, 0.5f});
}

TEST(UiDrawList, Slider_IsABackgroundAndAFillCutAtItsValue) {
    UiWorld world;
    GameObject* bar = world.AddBox("Bar", {100, 10}, {200, 20});
    Slider* slider = bar->AddComponent<Slider>();
    slider->maxValue = 200;
    slider->SetValue(50);
    slider->backgroundColor = {0, 0, 0, 1};
    slider->fillColor = {0, 1, 0, 1};

    UiDrawList items = world.ui.BuildDrawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].fill, FillMethod::None);
    ExpectColor(items[0].color, {0, 0, 0, 1});
    EXPECT_FLOAT_EQ(items[0].rect.width, 200);
    EXPECT_EQ(items[1].fill, FillMethod::Horizontal);
    EXPECT_FALSE(items[1].fillFromRight);
    // The value 50 of 200 gives 0.25. The cut is expressed by this amount alone: the fill's rect
    // keeps the full 200 units of the bar.
    EXPECT_FLOAT_EQ(items[1].fillAmount, 0.25f);
    ExpectColor(items[1].color, {0, 1, 0, 1});
    EXPECT_FLOAT_EQ(items[1].rect.x, 100);
    EXPECT_FLOAT_EQ(items[1].rect.width, 200);

    // A fill rect makes the fill run along that inset track instead.
    GameObject* track = world.AddBox("Track", {4, 4}, {192, 12}, bar);
    // The track starts 4 units into the bar, at 100 + 4 = 104, and is 192 wide. It has no image,
    // so the list still holds two items, and the background keeps the bar's own rect.
    slider->fillRect = track->GetComponent<RectTransform>();
    items = world.ui.BuildDrawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].rect.width, 200);
    EXPECT_FLOAT_EQ(items[1].rect.x, 104);
    EXPECT_FLOAT_EQ(items[1].rect.width, 192);
}

TEST(UiDrawList, ToggleCheckmark_IsDrawnAndTakesPressesOnlyWhileOn) {
    UiWorld world;
    GameObject* box = AddIcon(world, "box");
    Toggle* toggle = box->AddComponent<Toggle>();
    // The mark sticks out beside the box, so a press there reaches the toggle only through the mark.
    GameObject* mark = AddIcon(world, "check", box);
    // This moves the mark to x 20 to 30 while the box covers 0 to 10, so a tap at x = 25 can only
    // meet the mark.
    mark->GetComponent<RectTransform>()->anchoredPosition = {20, 0};
    toggle->checkmark = mark->GetComponent<Image>();

    EXPECT_EQ(Names(world.ui.BuildDrawList()), (std::vector<std::string>{"box", "check"}));
    world.Tap({25, 5});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(Names(world.ui.BuildDrawList()), (std::vector<std::string>{"box"}));
    // With the toggle off the mark is not drawn and must not take presses either, so the same tap
    // now changes nothing.
    world.Tap({25, 5});
    EXPECT_FALSE(toggle->isOn);
    // The box itself takes presses in both states, which is how the toggle can be switched on
    // again.
    world.Tap({5, 5});
    EXPECT_TRUE(toggle->isOn);
}

// Every length is multiplied by 1.5, not just the rect: the radius goes from 8 to 12, the font
// from 20 to 30 and the shadow offset from (2, -4) to (3, -6).
TEST(UiDrawList, Sizes_AreCanvasUnitsScaledToPixels) {
    UiWorld world(1920, 1080);  // 1.5 pixels per canvas unit
    GameObject* box = world.AddImage("Box", {10, 20}, {100, 40});
    box->GetComponent<Image>()->cornerRadius = 8;
    Text* label = AddLabel(*box, "Hi");
    label->fontSize = 20;
    label->shadowOffset = {2, -4};
    label->alignment = TextAlignment::MiddleCenter;

    const UiDrawList items = world.ui.BuildDrawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].cornerRadius, 12);
    // The label sits on the box's own object, so it shares the box's rect: x = 10 * 1.5 and height
    // = 40 * 1.5.
    EXPECT_FLOAT_EQ(items[1].rect.x, 15);
    EXPECT_FLOAT_EQ(items[1].rect.height, 60);
    EXPECT_FLOAT_EQ(items[1].fontSize, 30);
    EXPECT_FLOAT_EQ(items[1].shadowOffset.x, 3);
    EXPECT_FLOAT_EQ(items[1].shadowOffset.y, -6);
    EXPECT_EQ(items[1].alignment, TextAlignment::MiddleCenter);
}

}  // namespace
}  // namespace tusk
