// Every shipped scene at every window size: each panel's graphics inside the window, its texts apart and readable.
//
// A scene runs a moment first, so that the game's own code has filled its texts and spawned its grids and
// cards; then each canvas is laid out at each size with the engine's own placement and canvas scaling.
// An object hidden in the running scene is a panel the game shows on its own (a dialog, a card's lock):
// it is checked with the rest of it shown and its own hidden parts left out, and its texts only against
// each other, since a panel is meant to cover what lies behind it. The banner ad sits over the top of
// whatever screen is up, so no control that is up from the start may lie under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "app/component_types.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/render/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/ads/ad_look.h"
#include "tests/scenarios/hunt_world.h"

namespace tusk::test {
namespace {

struct WindowSize {
    int width, height;
};
const WindowSize kSizes[] = {{800, 600}, {1280, 720}, {2560, 1080}, {720, 1280}};
// The smallest text, in pixels, that still reads on a phone held at arm's length.
constexpr float kMinReadablePixels = 8;
// Sub-pixel rounding of the layout.
constexpr float kSlack = 1;

// Widths of the game's sans-serif faces, a little generous so that a pass here passes with the real font.
class ApproximateMetrics : public GlyphMetricsSource {
public:
    ApproximateMetrics(float pixelSize, bool bold) : pixelSize(pixelSize), bold(bold) {}
    float Advance(char32_t c) override {
        const float em = c == U' ' ? 0.28f : (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ? 0.66f : 0.55f;
        return pixelSize * em * (bold ? 1.06f : 1.0f);
    }
    float Kerning(char32_t, char32_t) override { return 0; }
    float LineHeight() override { return pixelSize * 1.17f; }

private:
    float pixelSize;
    bool bold;
};

// A mask (opaque black, taking no presses, like a scope's) only hides the world behind it: the part of it
// past the window's edge would hide nothing more, so it may run past the edge.
bool IsMask(const Image& image) {
    const Color c = image.color;
    return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 1 && !image.raycastTarget;
}

struct Placed {
    std::string path;
    ScreenRect rect;      // the object's rect; for a text, the box its letters fill
    bool isText = false;
    float fontPixels = 0;
    bool isControl = false;
    std::string text;
};

// A text repeated a hair's breadth behind another is that text's drop shadow, not a second label.
bool IsShadowOf(const Placed& a, const Placed& b) {
    const float near = 0.15f * std::max(a.fontPixels, b.fontPixels);
    return a.text == b.text && std::abs(a.rect.x - b.rect.x) <= near && std::abs(a.rect.y - b.rect.y) <= near;
}

// The box the letters of `text` cover inside `rect`, laid out as the renderer lays it out.
ScreenRect InkBox(const Text& text, const ScreenRect& rect, float fontPixels) {
    ApproximateMetrics metrics(fontPixels, text.bold);
    const std::u32string letters = DecodeUtf8(text.text);
    const TextLayout layout = LayoutText(letters, rect, text.alignment, text.wrap, metrics);
    if (layout.glyphs.empty()) return {};
    float left = layout.glyphs[0].pen.x, right = left, top = layout.glyphs[0].pen.y, bottom = top;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        left = std::min(left, glyph.pen.x);
        right = std::max(right, glyph.pen.x + metrics.Advance(glyph.codepoint));
        top = std::min(top, glyph.pen.y);
        bottom = std::max(bottom, glyph.pen.y + metrics.LineHeight());
    }
    // The letters fill the middle em of each line; the rest of the line's height is leading.
    const float leading = (metrics.LineHeight() - fontPixels) / 2;
    top += leading;
    bottom -= leading;
    return {left, top, right - left, bottom - top};
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}

std::string Describe(const ScreenRect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

// Lays a canvas out at one size, panel by panel, and reports what a player would find wrong.
class LayoutWalk {
public:
    LayoutWalk(WindowSize size, std::string where) : size(size), where(std::move(where)) {}

    void Walk(GameObject& canvasObject, const Canvas& canvas) {
        const float scale = canvas.ScaleFor(size.width, size.height);
        const ScreenRect window{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
        Panel(canvasObject, window, {scale, scale}, canvasObject.name, true);
    }

    std::vector<std::string> problems;

private:
    // One panel: `root` shown with what is shown under it; each hidden part below is a panel of its own.
    void Panel(GameObject& root, const ScreenRect& rect, Vec2 pixelsPerUnit, const std::string& path,
               bool upFromTheStart = false) {
        std::vector<Placed> placed;
        Collect(root, rect, pixelsPerUnit, path, placed);
        CheckPanel(placed, path);
        if (upFromTheStart) CheckBanner(placed);
    }

    void Collect(GameObject& object, const ScreenRect& rect, Vec2 pixelsPerUnit, const std::string& path,
                 std::vector<Placed>& placed) {
        AddGraphics(object, rect, pixelsPerUnit, path, placed);
        for (const auto& child : object.Children()) {
            ScreenRect childRect = rect;
            Vec2 childPixels = pixelsPerUnit;
            if (const RectTransform* transform = child->GetComponent<RectTransform>()) {
                childRect = transform->PlaceIn(rect, pixelsPerUnit);
                const Vec3 scale = child->GetTransform().LocalScale();
                childPixels = pixelsPerUnit * Vec2(scale.x, scale.y);
            }
            const std::string childPath = path + "/" + child->name;
            if (child->ActiveSelf())
                Collect(*child, childRect, childPixels, childPath, placed);
            else
                Panel(*child, childRect, childPixels, childPath);
        }
    }

    static void AddGraphics(GameObject& object, const ScreenRect& rect, Vec2 pixelsPerUnit, const std::string& path,
                            std::vector<Placed>& placed) {
        const Image* image = object.GetComponent<Image>();
        if (image && image->IsEnabled() && image->color.a > 0.02f && !IsMask(*image)) placed.push_back({path, rect});
        const Selectable* control = object.GetComponent<Selectable>();
        if (control && control->IsEnabled()) placed.push_back({path, rect, false, 0, true});
        const Text* text = object.GetComponent<Text>();
        if (text && text->IsEnabled() && !text->text.empty() && text->color.a > 0.02f) {
            const float fontPixels = text->fontSize * pixelsPerUnit.y;
            placed.push_back({path, InkBox(*text, rect, fontPixels), true, fontPixels, false, text->text});
        }
    }

    void CheckPanel(const std::vector<Placed>& placed, const std::string& panel) {
        const std::string at = where + " at " + std::to_string(size.width) + "x" + std::to_string(size.height) + ": ";
        for (const Placed& p : placed) {
            const ScreenRect& r = p.rect;
            if (r.width <= 0 || r.height <= 0) continue;
            if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > size.width + kSlack ||
                r.y + r.height > size.height + kSlack)
                problems.push_back(at + p.path + " " + Describe(r) + " is outside the window");
            if (p.isText && p.fontPixels < kMinReadablePixels)
                problems.push_back(at + p.path + " is " + std::to_string(p.fontPixels) + " px high, too small to read");
        }
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                if (placed[i].isText && placed[j].isText && Overlap(placed[i].rect, placed[j].rect) &&
                    !IsShadowOf(placed[i], placed[j]))
                    problems.push_back(at + "in " + panel + ", " + placed[i].path + " " + Describe(placed[i].rect) +
                                       " overlaps " + placed[j].path + " " + Describe(placed[j].rect));
    }

    void CheckBanner(const std::vector<Placed>& placed) {
        const Vec2 window(size.width, size.height);
        const ScreenRect banner = AdViewRect(AdFormat::Banner, AdViewPosition::TopCenter, window);
        for (const Placed& p : placed)
            if (p.isControl && Overlap(p.rect, banner))
                problems.push_back(where + " at " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                                   ": " + p.path + " " + Describe(p.rect) + " lies under the banner ad " +
                                   Describe(banner));
    }

    WindowSize size;
    std::string where;
};

void WalkCanvases(GameObject& object, LayoutWalk& walk) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (object.ActiveInHierarchy() && canvas->IsEnabled()) walk.Walk(object, *canvas);
        return;
    }
    for (const auto& child : object.Children()) WalkCanvases(*child, walk);
}

// Read before any test runs, so that scenes added to the content are walked without a word here.
std::vector<std::string> ShippedScenes() {
    ComponentRegistry registry;
    RegisterAllComponents(registry);
    ContentLibrary content(registry);
    if (!content.Load(TUSK_SOURCE_DIR "/content")) return {};
    return content.SceneNames();
}

class ScreenLayout : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenLayout, EveryPanel_FitsTheWindow_WithItsTextsApart_AtEverySize) {
    HuntWorld world(HuntWorld::FirstRun{GetParam()});
    // Long enough for the game to fill its texts and spawn its cards, short of the splash's own exit.
    world.Step(1.0);
    ASSERT_EQ(world.SceneName(), GetParam());
    std::vector<std::string> problems;
    for (const WindowSize size : kSizes) {
        LayoutWalk walk(size, GetParam());
        Engine& engine = world.GetEngine();
        for (Scene* scene : {&engine.SurvivorScene(), &engine.ActiveScene()})
            for (const auto& root : scene->Roots()) WalkCanvases(*root, walk);
        problems.insert(problems.end(), walk.problems.begin(), walk.problems.end());
    }
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScreenLayout, ::testing::ValuesIn(ShippedScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

}  // namespace
}  // namespace tusk::test
