// The shipped content against the game's registry: every scene builds, and every component type the
// scenes and templates name (as a component or as a button's target) is one the game registers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/component_types.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "tests/engine/content/parse_text.h"

namespace tusk {
namespace {

// Checks the content folder in the source tree against the component types the game registers. One
// test walks the raw JSON of scenes and templates, gathers the type names into a set and looks
// each one up in the registry. The other loads the same folder through ContentLibrary and expects
// neither load errors nor problems from CheckAll. Both register the components first, since the
// registry is what they compare against.
const std::filesystem::path kContent = std::filesystem::path(TUSK_SOURCE_DIR) / "content";

// Component types named anywhere below `node`: in component lists and in method bindings.
void CollectTypeNames(const ContentValue& node, std::set<std::string>& names) {
    // This runs on every node of the tree, plain values and arrays included, so it relies on Find
    // and Elements yielding nothing where there is no such key or list.
    for (const ContentValue component : node.Find("components").Elements())
        if (const ContentValue type = component.Find("type"); type.IsString()) names.insert(type.AsString());
    // A "component" string counts as a type name only beside a "method" key, which is what marks a
    // binding.
    if (const ContentValue bound = node.Find("component"); bound.IsString() && node.Contains("method"))
        names.insert(bound.AsString());
    // Members leads into objects and Elements into arrays; both are needed to reach components
    // nested at any depth.
    for (const ContentMember& member : node.Members()) CollectTypeNames(member.value, names);
    for (const ContentValue element : node.Elements()) CollectTypeNames(element, names);
}

std::set<std::string> TypeNamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / folder)) {
        // The walk includes subfolders, and other kinds of file in them are skipped before they
        // reach the parser.
        if (entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        CollectTypeNames(test::ParseText(text).Root(), names);
    }
    return names;
}

TEST(ShippedContent, EveryNamedComponentType_IsRegistered) {
    ComponentRegistry registry;
    RegisterAllComponents(registry);
    std::set<std::string> names = TypeNamesIn("scenes");
    names.merge(TypeNamesIn("templates"));
    // Without this guard a walk that gathered nothing would leave the loop below with nothing to
    // check, and the test would pass.
    ASSERT_THAT(names, ::testing::Contains("WaypointPathMover")) << "the walk found the content's components";
    for (const std::string& name : names) EXPECT_NE(registry.Find(name), nullptr) << name;
}

TEST(ShippedContent, EveryScene_BuildsWithoutProblems) {
    ComponentRegistry registry;
    RegisterAllComponents(registry);
    ContentLibrary content(registry);
    ASSERT_TRUE(content.Load(kContent).Ok());
    EXPECT_THAT(content.LoadErrors(), ::testing::IsEmpty());
    // The order is free but the set is exact, so adding, removing or renaming a scene in the
    // content means changing this list too.
    EXPECT_THAT(content.SceneNames(),
                ::testing::UnorderedElementsAre("Splash", "MainMenu", "GamePlay Main", "GamePlay Running",
                                                "GamePlay Heli", "Practice", "Showcase"));
    EXPECT_THAT(content.CheckAll(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace tusk
