// Instance overrides: objects deep inside a template's copy changed by the template's ids, their values
// read as the instance's file's, and targets that are not there reported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/content/content_test.h"

namespace tusk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A panel with a title and a button; both copies in the scene start the same.
constexpr const char* kPanelTemplate = R"({
  "template": "panel",
  "root": {
    "id": "root",
    "children": [
      {"id": "title", "name": "Title", "components": [{"type": "Mover", "laps": 1, "label": "DONE"}]},
      {"id": "button", "name": "Button", "children": [{"name": "Caption", "components": [{"type": "Mover"}]}]}
    ]
  }
})";

// Win has no overrides and serves as the untouched control copy, while Lose changes two inner
// objects. The target "title" is an id from the template. "button/Caption" is a path that starts
// at an id and ends in a name, because the caption has no id. The values inside an override use
// the scene's own ids: "manager" is an object of this scene and "lose/title" goes through the
// instance's id.
constexpr const char* kScene = R"({
  "scene": "Panels",
  "objects": [
    {"id": "manager", "name": "Manager", "components": [{"type": "Counter"}]},
    {"template": "panel", "id": "win", "name": "Win"},
    {"template": "panel", "id": "lose", "name": "Lose",
     "overrides": [
       {"target": "title", "name": "Lose Title", "active": false, "components": [{"type": "Mover", "label": "FAILED"}]},
       {"target": "button/Caption", "position": [1, 2, 3],
        "components": [{"type": "Mover", "counter": "manager", "target": "lose/title"}, {"type": "Clicker"}],
        "children": [{"name": "Icon"}]}
     ]}
  ]
})";

class InstanceOverrides : public ContentEngineTest {
protected:
    InstanceOverrides() {
        folder.Write("templates/panel.json", kPanelTemplate);
        folder.Write("scenes/panels.json", kScene);
    }
};

TEST_F(InstanceOverrides, ChangeObjectsInsideOneCopy_AndLeaveTheOtherAlone) {
    LoadAndRegister();
    const Result<void> opened = engine.OpenScene("Panels");
    ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
    // The two roots are looked up by the names the scene gives them, not by the template's root
    // id.
    GameObject& win = *engine.Find("Win", true);
    GameObject& lose = *engine.Find("Lose", true);

    EXPECT_EQ(win.FindChild("Title")->GetComponent<Mover>()->label, "DONE");
    // The override renamed this child, so the template's name must no longer find it.
    ASSERT_EQ(lose.FindChild("Title"), nullptr);
    GameObject& title = *lose.FindChild("Lose Title");
    EXPECT_FALSE(title.ActiveSelf());
    EXPECT_EQ(title.Components().size(), 1u) << "the listed type is changed, not added again";
    EXPECT_EQ(title.GetComponent<Mover>()->label, "FAILED");
    EXPECT_EQ(title.GetComponent<Mover>()->laps, 1) << "fields not listed keep the template's values";

    GameObject& caption = *lose.FindChild("Button")->FindChild("Caption");
    EXPECT_EQ(caption.GetTransform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(caption.GetComponent<Mover>()->counter.Get(), engine.Find("Manager")->GetComponent<Counter>());
    // The path "lose/title" still reaches the object that is now named "Lose Title", since ids are
    // not affected by a rename.
    EXPECT_EQ(caption.GetComponent<Mover>()->target.Get(), &title);
    // The template's caption has no Clicker, so a listed type that is missing gets added, and a
    // listed child is added too.
    EXPECT_NE(caption.GetComponent<Clicker>(), nullptr);
    EXPECT_NE(caption.FindChild("Icon"), nullptr);
    GameObject& winCaption = *win.FindChild("Button")->FindChild("Caption");
    // Win's caption still has just its Mover and no Icon, which would fail if overrides were
    // written into the template that both copies share.
    EXPECT_EQ(winCaption.Components().size(), 1u);
    EXPECT_EQ(winCaption.Children().size(), 0u);
}

TEST_F(ContentTest, InstanceOverrides_UnknownTargetOrPlainObject_IsReportedWithItsPlace) {
    folder.Write("templates/panel.json", kPanelTemplate);
    // The first object misspells the id "title". The second has no template, so its "overrides"
    // key is an error even though the list is empty.
    folder.Write("scenes/broken.json", R"({"scene": "Broken", "objects": [
      {"template": "panel", "overrides": [{"target": "titel", "name": "X"}]},
      {"name": "Plain", "overrides": []}
    ]})");
    Load();
    // Loading accepts both mistakes, and they come out only when CheckAll goes through the
    // content.
    EXPECT_THAT(library.LoadErrors(), IsEmpty());
    const std::vector<std::string> problems = library.CheckAll();
    // The count is asserted first because the checks below index into the list.
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems[0], HasSubstr("scenes/broken.json at /objects/0/overrides/0/target"));
    EXPECT_THAT(problems[0], HasSubstr("\"titel\""));
    EXPECT_THAT(problems[1], HasSubstr("scenes/broken.json at /objects/1/overrides"));
}

}  // namespace
}  // namespace tusk::test
