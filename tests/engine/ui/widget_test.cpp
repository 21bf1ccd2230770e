// Tests for the widgets' own rules: fill and value clamping, toggles, and their content fields.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "tests/engine/content/parse_text.h"
#include "tests/engine/ui/ui_world.h"

namespace tusk {
namespace {

// Checks that widgets keep their numbers in range and that their content fields are registered and
// read as files expect. Clamping is tried at each place it can happen: in the setter, when the
// draw list is built, and when a loaded object wakes. The registration tests fill a fresh registry
// and look types up by name; the enum test then reads parsed text through the registered field
// readers, with a recording context collecting the error messages.
TEST(Image, FillAmount_IsKeptWithinZeroToOne) {
    UiWorld world;
    Image* image = world.AddImage("Ring", {0, 0}, {50, 50})->GetComponent<Image>();
    image->fillMethod = FillMethod::Radial360;
    // Only the first entry names std::pair; the other braces take their type from it.
    for (const auto& [set, kept] : {std::pair{1.7f, 1.0f}, {-0.3f, 0.0f}, {0.4f, 0.4f}}) {
        image->SetFillAmount(set);
        EXPECT_FLOAT_EQ(image->fillAmount, kept) << "set " << set;
    }
    // Written past the setter, it is still drawn in range.
    image->fillAmount = 2;
    // The canvas adds no item of its own, so the one image is the whole list.
    const UiDrawList items = world.ui.BuildDrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].fill, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(items[0].fillAmount, 1);
}

TEST(Slider, SetValue_ClampsToTheBoundsAndRoundsWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float set, value, normalized;
    };
    // Columns follow Case: bounds, whole, the value set, then the value and normalized value
    // expected. In 10..20 with whole numbers, 14.6 rounds to 15, and (15 - 10) / (20 - 10) gives
    // 0.5. The 5..5 range has no width, so its normalized value is expected to be 0 rather than
    // the result of dividing by zero.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1, 1},    {0, 1, false, -1, 0, 0},
        {10, 20, true, 14.6f, 15, 0.5f},    {10, 20, true, 25, 20, 1},    {5, 5, false, 7, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
        Slider slider;
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        // The bounds and the whole-number flag are set first because SetValue applies them to the
        // value it is given.
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value, c.value);
        EXPECT_FLOAT_EQ(slider.NormalizedValue(), c.normalized);
    }
}

TEST(Widgets, ValuesLoadedOutOfRange_AreClampedWhenTheyWake) {
    UiWorld world;
    // Loaded objects get their fields before they wake.
    GameObject* object = world.engine.ActiveScene().CreateSleepingObject("Loaded", world.canvasObject);
    Image* image = object->AddComponent<Image>();
    Slider* slider = object->AddComponent<Slider>();
    image->fillAmount = 3;
    // The minimum stays at its default, so the 0 expected below also depends on that default being
    // 0.
    slider->maxValue = 10;
    slider->value = -4;
    // The fields above were written directly, past any setter, so waking is the step that has to
    // bring 3 down to 1 and -4 up to 0.
    world.engine.Wake(*object);
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
    EXPECT_FLOAT_EQ(slider->value, 0);
}

// Records failures; the UI's fields need nothing else from a load.
class UiRecordingContext final : public LoadContext {
public:
    // Keeps only a reference, so the registry must outlive the context.
    explicit UiRecordingContext(const ComponentRegistry& registry) : registry(registry) {}
    void Fail(const std::string& pointer, const std::string& message) override {
        // Joins pointer and message into one string, the form the enum test compares against.
        failures.push_back(pointer + ": " + message);
    }
    // Runs the step at once instead of keeping it for later, so a deferred failure is recorded
    // before the read returns.
    void Defer(std::function<void(LoadContext&)> step) override { step(*this); }
    GameObject* FindObject(std::string_view) override { return nullptr; }
    const Template* FindTemplate(std::string_view) override { return nullptr; }
    ContentValue FindDocument(std::string_view, std::string_view) override { return {}; }
    const ComponentRegistry& Registry() const override { return registry; }

    std::vector<std::string> failures;

private:
    const ComponentRegistry& registry;
};

TEST(RegisterUiComponents, Fields_AreRegisteredByMemberNameForEveryWidget) {
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    // Toggle repeats Button's six leading fields before its own three, so a change to those shared
    // fields has to be made in both rows.
    const std::vector<std::pair<const char*, std::vector<std::string>>> expected = {
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Canvas", {"referenceResolution", "matchByAspect", "matchWidthOrHeight", "sortOrder"}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}},
        {"Image", {"color", "fillMethod", "fillAmount", "fillClockwise", "fillFromRight", "cornerRadius", "icon",
                   "raycastTarget"}},
        {"Text", {"text", "fontSize", "color", "alignment", "wrap", "bold", "shadow", "shadowColor", "shadowOffset",
                  "raycastTarget"}},
        {"Slider", {"minValue", "maxValue", "value", "wholeNumbers", "fillRect", "backgroundColor", "fillColor",
                    "cornerRadius"}},
        {"Button", {"interactable", "normalColor", "highlightedColor", "pressedColor", "disabledColor", "targetGraphic", "onClick"}},
        {"Toggle", {"interactable", "normalColor", "highlightedColor", "pressedColor", "disabledColor", "targetGraphic", "isOn",
                    "onValueChanged", "checkmark"}},
    };
    for (const auto& [typeName, fields] : expected) {
        SCOPED_TRACE(typeName);
        const ComponentType* type = registry.Find(typeName);
        // Stops the whole test at a missing type, since the field list below is read through this
        // pointer.
        ASSERT_NE(type, nullptr);
        std::vector<std::string> names;
        for (const ComponentType::FieldInfo& field : type->fields) names.push_back(field.name);
        // Whole vectors are compared, so a missing, extra, renamed or reordered field fails.
        EXPECT_EQ(names, fields);
    }
}

TEST(RegisterUiComponents, EnumFields_ReadByNameAndRejectOthers) {
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    // One context serves both reads, so the single failure counted at the end also shows that the
    // good values added none.
    UiRecordingContext ctx(registry);
    Image image;
    Text text;
    const ComponentType::FieldInfo* fill = registry.Find("Image")->FindField("fillMethod");
    const ComponentType::FieldInfo* alignment = registry.Find("Text")->FindField("alignment");
    ASSERT_TRUE(fill && alignment);

    const ContentTree good = test::ParseText(R"({"fillMethod": "Radial360", "alignment": "LowerRight"})");
    EXPECT_TRUE(fill->read(image, good.Root().Find("fillMethod"), ctx));
    EXPECT_TRUE(alignment->read(text, good.Root().Find("alignment"), ctx));
    EXPECT_EQ(image.fillMethod, FillMethod::Radial360);
    EXPECT_EQ(text.alignment, TextAlignment::LowerRight);
    EXPECT_TRUE(ctx.failures.empty());

    const ContentTree bad = test::ParseText(R"({"fillMethod": "Vertical"})");
    EXPECT_FALSE(fill->read(image, bad.Root().Find("fillMethod"), ctx));
    // The rejected name leaves the value from the earlier good read in place.
    EXPECT_EQ(image.fillMethod, FillMethod::Radial360);
    ASSERT_EQ(ctx.failures.size(), 1u);
    // The message starts with the path of the field within the document and lists every accepted
    // name, so adding a fill method changes this text.
    EXPECT_EQ(ctx.failures[0], "/fillMethod: expected one of \"None\", \"Horizontal\", \"Radial360\", found \"Vertical\"");
}

}  // namespace
}  // namespace tusk
