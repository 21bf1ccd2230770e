// Scenes and templates built from JSON: fields, children, references, instances, spawned copies and bindings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/content/content_test.h"

namespace tusk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A deer whose head refers back to its own body: each copy must point at itself.
constexpr const char* kDeerTemplate = R"({
  "template": "deer",
  "root": {
    "id": "body", "tag": "Flesh",
    "components": [{"type": "Counter", "count": 1}],
    "children": [
      {"id": "head", "name": "Head", "tag": "HeadShot", "position": [0, 1.5, -0.5],
       "components": [{"type": "Mover", "target": "body", "counter": "body"}]}
    ]
  }
})";

// The roots are, in order, the player (0), the gate (1), Deer A (2) and Deer B (3), and the tests
// rely on those positions. The player refers to "gate" and "deer1", which stand later in the file,
// so references can't be resolved while objects are read one by one. Deer A overrides its Counter
// and Deer B has no id, which lets the tests compare a changed copy with a plain one.
constexpr const char* kShowcaseScene = R"({
  "scene": "Showcase", "buildIndex": 3,
  "objects": [
    {"id": "player", "name": "Player", "tag": "Player", "layer": 8,
     "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "_note": "notes are ignored",
     "components": [
       {"type": "Counter"},
       {"type": "Mover", "laps": 3, "speed": 2.5, "weight": 70.5, "loop": true, "label": "runner",
        "size": [1, 2], "offset": [0, 1, 0], "extra": [1, 2, 3, 4], "tint": "#ff8000", "facing": [0, 180, 0],
        "stops": [1, 2, 3], "waypoints": ["gate", "deer1/Head"], "target": "deer1/head", "counter": "player",
        "spawn": "deer", "sleep": "NeverSleep", "enabled": false}
     ],
     "children": [
       {"id": "gun", "name": "Gun", "active": false, "components": [{"type": "Mover", "tint": [0, 0.5, 1]}]}
     ]},
    {"id": "gate", "name": "Gate"},
    {"template": "deer", "id": "deer1", "name": "Deer A", "position": [10, 0, 0],
     "components": [{"type": "Counter", "count": 7}]},
    {"template": "deer", "name": "Deer B", "position": [20, 0, 0]}
  ]
})";

// Every test here starts with the content loaded but no scene opened by the fixture. Tests of the
// scene open "Showcase" themselves, and the template tests spawn without it.
class SceneBuildTest : public ContentEngineTest {
protected:
    // The files must be written before LoadAndRegister reads the folder.
    SceneBuildTest() {
        folder.Write("templates/deer.json", kDeerTemplate);
        folder.Write("scenes/showcase.json", kShowcaseScene);
        LoadAndRegister();
        // This is an EXPECT because googletest's fatal assertions can't be used in a constructor.
        EXPECT_THAT(library.LoadErrors(), IsEmpty());
    }

    // Roots come in file order, and at() throws on an index past the end instead of reading beyond
    // it.
    GameObject& Root(size_t index) { return *engine.ActiveScene().Roots().at(index); }
};

// Rotations go through sines and cosines and leave small rounding errors, so each axis is compared
// within 0.0001.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SceneBuildTest, Scene_BuildsObjectsWithTheirFieldsAndChildren) {
    const Result<void> opened = engine.OpenScene("Showcase");
    ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
    EXPECT_EQ(engine.ActiveScene().BuildIndex(), 3);
    ASSERT_EQ(engine.ActiveScene().Roots().size(), 4u);

    GameObject& player = Root(0);
    EXPECT_EQ(player.name, "Player");
    EXPECT_EQ(player.tag, "Player");
    EXPECT_EQ(player.layer, 8);
    ExpectNear(player.GetTransform().LocalPosition(), {1, 2, 3});
    // A turn of 90 degrees about Y takes the forward direction (0, 0, -1) to (-1, 0, 0).
    ExpectNear(player.GetTransform().Forward(), {-1, 0, 0});
    ExpectNear(player.GetTransform().LocalScale(), {2, 2, 2});

    const Mover& mover = *player.GetComponent<Mover>();
    EXPECT_EQ(mover.laps, 3);
    EXPECT_FLOAT_EQ(mover.speed, 2.5f);
    EXPECT_DOUBLE_EQ(mover.weight, 70.5);
    EXPECT_TRUE(mover.loop);
    EXPECT_EQ(mover.label, "runner");
    EXPECT_EQ(mover.size, Vec2(1, 2));
    EXPECT_EQ(mover.offset, Vec3(0, 1, 0));
    EXPECT_EQ(mover.extra, Vec4(1, 2, 3, 4));
    // In "#ff8000" the green byte 80 is 128 in decimal, so green is 128/255, about 0.502. The text
    // gives no alpha, which then is 1.
    EXPECT_EQ(mover.tint, (Color{1, 128 / 255.0f, 0, 1}));
    // Half a turn about Y takes -Z to +Z. Comparing a rotated direction avoids comparing
    // quaternions, where q and -q are the same rotation.
    ExpectNear(mover.facing * Vec3(0, 0, -1), {0, 0, 1});
    EXPECT_THAT(mover.stops, ElementsAre(1, 2, 3));
    EXPECT_EQ(mover.sleep, SleepTimeout::NeverSleep);
    // The field holds the library's own template pointer, so equality means the same object and
    // not an equal copy.
    EXPECT_EQ(mover.spawn, library.FindTemplate("deer"));
    // Mover's Describe doesn't list "enabled", so this key is handled apart from the component's
    // own fields.
    EXPECT_FALSE(mover.IsEnabled());

    GameObject& gun = *player.Children().at(0);
    EXPECT_EQ(gun.name, "Gun");
    // The gun is switched off by its own "active" key, since its parent, the player, is active.
    EXPECT_FALSE(gun.ActiveInHierarchy());
    // A colour given as three numbers gets alpha 1 as well.
    EXPECT_EQ(gun.GetComponent<Mover>()->tint, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(Root(1).name, "Gate");
}

TEST_F(SceneBuildTest, References_ResolveToObjectsComponentsAndInstanceParts) {
    ASSERT_TRUE(engine.OpenScene("Showcase").Ok());
    GameObject& player = Root(0);
    GameObject& deerA = Root(2);
    const Mover& mover = *player.GetComponent<Mover>();

    // The JSON names only the object "player", and the field's type, Ref<Counter>, decides which
    // of its components is taken.
    EXPECT_EQ(mover.counter.Get(), player.GetComponent<Counter>());
    ASSERT_EQ(mover.waypoints.size(), 2u);
    EXPECT_EQ(mover.waypoints[0].Get(), &Root(1));
    // "deer1/Head" by the child's name, "deer1/head" by the id inside the template: the same object.
    EXPECT_EQ(mover.waypoints[1].Get(), deerA.FindChild("Head"));
    EXPECT_EQ(mover.target.Get(), deerA.FindChild("Head"));
}

TEST_F(SceneBuildTest, Instances_TakeOverridesAndKeepTheirOwnInnerReferences) {
    ASSERT_TRUE(engine.OpenScene("Showcase").Ok());
    GameObject& deerA = Root(2);
    GameObject& deerB = Root(3);

    EXPECT_EQ(deerA.name, "Deer A");
    // The instance sets no tag, so the template's value stays.
    EXPECT_EQ(deerA.tag, "Flesh");
    ExpectNear(deerA.GetTransform().Position(), {10, 0, 0});
    // The override changes the template's Counter rather than adding a second one.
    EXPECT_EQ(deerA.Components().size(), 1u);
    EXPECT_EQ(deerA.GetComponent<Counter>()->count, 7);
    // Deer B keeps the template's count of 1, so Deer A's 7 did not leak into the shared template.
    EXPECT_EQ(deerB.GetComponent<Counter>()->count, 1);

    // The head refers to "body", an id inside the template. In each copy it must lead to that
    // copy's own root, whether the instance has an id (Deer A) or none (Deer B).
    for (GameObject* deer : {&deerA, &deerB}) {
        const Mover& head = *deer->FindChild("Head")->GetComponent<Mover>();
        EXPECT_EQ(head.target.Get(), deer);
        EXPECT_EQ(head.counter.Get(), deer->GetComponent<Counter>());
    }
}

// The total includes the player's disabled Mover and the Mover on the inactive gun, so neither
// state holds Awake back. A component woken twice would push the count above 7.
TEST_F(SceneBuildTest, Scene_WakesEachComponentOnceAfterTheBuild) {
    ASSERT_TRUE(engine.OpenScene("Showcase").Ok());
    // Player 2, gun 1, two deer with 2 each.
    EXPECT_EQ(Probe::awakeCalls, 7);
    EXPECT_TRUE(Root(0).IsAwake());
}

TEST_F(SceneBuildTest, Template_SpawnedTwiceGivesIndependentCopiesAtThePose) {
    const Template* deer = library.FindTemplate("deer");
    ASSERT_NE(deer, nullptr);
    GameObject* first = engine.Instantiate(*deer, {1, 0, 0}, QuatFromEulerDegrees({0, 90, 0}));
    // Quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    GameObject* second = engine.Instantiate(*deer, {5, 0, 5}, Quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    // Each deer has a Counter on the body and a Mover on the head, so two copies make four Awake
    // calls, all made before Instantiate returns.
    EXPECT_EQ(Probe::awakeCalls, 4);

    // The template's root has no "name", so the copy takes the template's name.
    EXPECT_EQ(first->name, "deer");
    ExpectNear(first->GetTransform().Position(), {1, 0, 0});
    ExpectNear(first->GetTransform().Forward(), {-1, 0, 0});
    ExpectNear(second->GetTransform().Position(), {5, 0, 5});
    // The head sits at (0, 1.5, -0.5) from the body. With no rotation, the body at (5, 0, 5) puts
    // it at (5, 1.5, 4.5).
    ExpectNear(second->FindChild("Head")->GetTransform().Position(), {5, 1.5f, 4.5f});

    first->GetComponent<Counter>()->count = 9;
    EXPECT_EQ(second->GetComponent<Counter>()->count, 1);
    EXPECT_EQ(second->FindChild("Head")->GetComponent<Mover>()->target.Get(), second);

    engine.Destroy(first);
    // Destroy only requests the removal, and the frame carries it out. After it, first must not be
    // used.
    engine.Frame();
    const Mover& secondHead = *second->FindChild("Head")->GetComponent<Mover>();
    // The second head still points at its own body, so the copies share no object that went away
    // with the first.
    EXPECT_EQ(secondHead.target.Get(), second);
    EXPECT_EQ(engine.ActiveScene().Roots().size(), 1u);
}

TEST_F(SceneBuildTest, Template_WithBadContentSpawnsNothing) {
    ContentFolder brokenFolder;
    // The file has no "template" key, yet the template is found as "broken", which matches the
    // file's name. The text "fast" can't be read into the float field speed.
    brokenFolder.Write("templates/broken.json",
                       R"({"root": {"name": "Broken", "components": [{"type": "Mover", "speed": "fast"}]}})");
    // The second library uses the same registry, so Mover is a known type and the only error is
    // the field's value.
    ContentLibrary brokenLibrary(registry);
    // Load succeeds despite the bad value, which shows up only when the template is built.
    ASSERT_TRUE(brokenLibrary.Load(brokenFolder.Path()).Ok());
    const Template* broken = brokenLibrary.FindTemplate("broken");
    ASSERT_NE(broken, nullptr);

    // Building directly gives the error with its place in the file, while Instantiate below
    // reports the same failure as a null pointer.
    const Result<GameObject*> built = broken->Build(engine.ActiveScene(), nullptr);
    ASSERT_FALSE(built.Ok());
    EXPECT_THAT(built.ErrorMessage(), ::testing::HasSubstr("templates/broken.json at /root/components/0/speed"));
    EXPECT_EQ(engine.Instantiate(*broken, {0, 0, 0}, Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(engine.Find("Broken"), nullptr);
    engine.Frame();
    // The roots are checked after a frame, so the check also holds if a half-built object needs
    // the end of a frame to disappear.
    EXPECT_THAT(engine.ActiveScene().Roots(), IsEmpty());
    EXPECT_EQ(Probe::awakeCalls, 0);
}

// Neither object has a name, so the test reaches them by position: panel is root 0 and button is
// root 1. The onClick list holds the same binding twice on purpose, and both must be kept. The
// onToggle list mixes a method that takes the event's bool with one that takes no argument.
constexpr const char* kMenuScene = R"({
  "scene": "Menu",
  "objects": [
    {"id": "panel", "components": [{"type": "Counter"}]},
    {"id": "button", "components": [{"type": "Clicker",
      "onClick": [{"target": "panel", "component": "Counter", "method": "Increment"},
                  {"target": "panel", "component": "Counter", "method": "Increment"}],
      "onToggle": [{"target": "panel", "component": "Counter", "method": "SetOn"},
                   {"target": "panel", "component": "Counter", "method": "Increment"}]}]}
  ]
})";

TEST_F(ContentEngineTest, EventBindings_CallTheTargetMethodAndAreSafeAfterItIsDestroyed) {
    folder.Write("scenes/menu.json", kMenuScene);
    LoadAndRegister();
    ASSERT_TRUE(engine.OpenScene("Menu").Ok());
    GameObject* panel = engine.ActiveScene().Roots().at(0).get();
    Clicker& button = *engine.ActiveScene().Roots().at(1)->GetComponent<Clicker>();
    // This reference points into the panel, so it must not be read once the frame after Destroy
    // has run.
    const Counter& counter = *panel->GetComponent<Counter>();

    button.onClick.Invoke();
    // Both identical bindings ran, giving one Increment each.
    EXPECT_EQ(counter.count, 2);
    button.onToggle.Invoke(true);
    EXPECT_TRUE(counter.lastToggle);
    // SetOn adds one and Increment adds another, so the count goes from 2 to 4.
    EXPECT_EQ(counter.count, 4);

    engine.Destroy(panel);
    engine.Frame();
    ASSERT_EQ(engine.ActiveScene().Roots().size(), 1u);
    // The panel is gone, so these two calls must do nothing instead of reaching a dead Counter.
    // The button reference stays valid because it refers to the component and not to a place in
    // the list of roots.
    button.onClick.Invoke();
    button.onToggle.Invoke(false);
    // Bindings to a destroyed target stay in the event's list and are passed over when it is
    // invoked.
    EXPECT_EQ(button.onClick.ListenerCount(), 2u);
}

TEST_F(ContentEngineTest, ClickBindings_PassTheirArgumentOrShowAndHideObjects) {
    // Each argument's JSON type matches the method's parameter: 5 for an int, "jeep" for a string
    // and true for a bool. A "setActive" entry names just an object, with no component or method.
    // The notice starts inactive, so a binding must be able to reach an inactive object.
    folder.Write("scenes/menu.json", R"({"scene": "Menu", "objects": [
      {"id": "panel", "components": [{"type": "Counter"}]},
      {"id": "notice", "active": false},
      {"id": "open", "components": [{"type": "Clicker", "onClick": [
        {"target": "panel", "component": "Counter", "method": "Add", "argument": 5},
        {"target": "panel", "component": "Counter", "method": "SetLabel", "argument": "jeep"},
        {"target": "panel", "component": "Counter", "method": "SetOn", "argument": true},
        {"target": "notice", "setActive": true}]}]},
      {"id": "close", "components": [{"type": "Clicker", "onClick": [{"target": "notice", "setActive": false}]}]}
    ]})");
    LoadAndRegister();
    ASSERT_TRUE(engine.OpenScene("Menu").Ok());
    const auto& roots = engine.ActiveScene().Roots();
    const Counter& counter = *roots.at(0)->GetComponent<Counter>();
    const GameObject& notice = *roots.at(1);

    roots.at(2)->GetComponent<Clicker>()->onClick.Invoke();
    EXPECT_EQ(counter.count, 6);  // 5 added, then one for SetOn
    EXPECT_EQ(counter.label, "jeep");
    EXPECT_TRUE(counter.lastToggle);
    EXPECT_TRUE(notice.ActiveSelf());

    // A second button hides what the first one showed, so both values of "setActive" are covered.
    roots.at(3)->GetComponent<Clicker>()->onClick.Invoke();
    EXPECT_FALSE(notice.ActiveSelf());
}

}  // namespace
}  // namespace tusk::test
