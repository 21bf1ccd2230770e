// Tests for the showcase scene: it loads from content, headless, and holds everything it shows off.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_components.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_world.h"
#include "engine/render/sky_look.h"
#include "engine/render/terrain_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

namespace tusk {
namespace {

// Loads the content folder, opens the "Showcase" scene, runs a single frame without creating a
// window, and inspects what would be drawn. Component types are registered before the content is
// loaded, and the scenes are registered with the engine before one is opened by name. After the
// frame, the results are read along two paths: GatherRenderWorld collects the 3D side, and the UI
// system builds its own draw list.
TEST(ShowcaseScene, Opens_WithTerrainSkyAThousandModelPartsAndEveryWidget) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterPhysicsComponents(registry);
    ContentLibrary content(registry);
    ASSERT_TRUE(content.Load(std::string(TUSK_SOURCE_DIR) + "/content").Ok());
    ManualClock clock;
    Engine engine(clock);
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    // The reference is kept because the draw list is asked for directly further down, after the
    // engine has taken ownership of the system.
    UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>(engine));
    content.RegisterScenes(engine);
    const Result<void> opened = engine.OpenScene("Showcase");
    ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
    // The clock is moved by hand, so the frame sees a step of one sixtieth of a second however
    // slow the machine is.
    clock.Advance(1.0 / 60);
    engine.Frame();

    RenderWorld world;
    GatherRenderWorld(engine, world);
    ASSERT_NE(world.camera, nullptr);
    EXPECT_NE(world.light, nullptr);
    // Camera and settings are asserted where the light is only expected: the next line
    // dereferences the settings, so the test must stop here if they are null.
    ASSERT_NE(world.settings, nullptr);
    EXPECT_NE(FindSkyLook(world.settings->skyLook), nullptr);
    ASSERT_EQ(world.terrains.size(), 1u);
    EXPECT_NE(world.terrains[0]->Field(), nullptr);
    EXPECT_GE(world.parts.size(), 1000u);
    EXPECT_GE(world.shadows.size(), 3u);

    std::vector<Button*> buttons;
    engine.Find("HUD")->GetComponentsInChildren(buttons);
    // The scene must hold at least one disabled and one enabled button, so that both looks are on
    // show.
    EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [](Button* b) { return !b->interactable; }));
    EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [](Button* b) { return b->interactable; }));
    const UiDrawList items = ui.BuildDrawList();
    // Each check below passes if a single item meets its whole condition, and different checks may
    // be met by the same item.
    auto has = [&](auto test) { return std::any_of(items.begin(), items.end(), test); };
    EXPECT_TRUE(has([](const UiDrawItem& i) { return i.fill == FillMethod::Radial360 && i.icon == "ring"; }));
    EXPECT_TRUE(has([](const UiDrawItem& i) { return i.fill == FillMethod::Horizontal; }));
    EXPECT_TRUE(has([](const UiDrawItem& i) { return i.kind == UiDrawItem::Kind::Text && i.shadow; }));
    EXPECT_TRUE(has([](const UiDrawItem& i) { return i.kind == UiDrawItem::Kind::Text && i.text.size() > 40; }));
    EXPECT_TRUE(has([](const UiDrawItem& i) { return i.icon == "check"; }));  // the toggle is on
    EXPECT_TRUE(has([](const UiDrawItem& i) { return i.cornerRadius > 0; }));
    EXPECT_NE(engine.Find("Sound Toggle")->GetComponent<Toggle>(), nullptr);
    EXPECT_NE(engine.Find("Health")->GetComponent<Slider>(), nullptr);
}

}  // namespace
}  // namespace tusk
