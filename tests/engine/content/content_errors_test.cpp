// Content errors: each names the file, the place and what was expected, and a bad scene never loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/content/content_test.h"

namespace tusk::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

// Table rows feed one parameterised test: a row's objects become scenes/bad.json, with a template
// file beside it when the row has one, and opening that scene must fail with the listed message
// parts while the Start scene stays active. The other tests cover a scene with several errors,
// errors recorded while the library loads, and CheckAll, which finds problems without opening a
// scene. Content files have to be written before Load or LoadAndRegister, because that is when the
// library reads the folder. Probe::awakeCalls, set to zero by the fixture's constructor, is the
// shared count that shows whether components woke.
struct ErrorCase {
    std::string name;
    // Pasted into the scene text without escaping, so it must be a complete JSON array, brackets
    // included.
    std::string objects;       // the "objects" array of scenes/bad.json
    std::string templateText;  // templates/<templateName>.json when not empty
    // Read only when templateText is not empty. The "elk" rows leave both empty, so no such
    // template exists when the scene is opened.
    std::string templateName;
    // Each part is searched for on its own, so neither their order nor the text between them is
    // checked.
    std::vector<std::string> expected;  // parts of the error message
};

// Places are JSON pointers with indexes from zero: /objects/1/components/0/onClick/0/method is the
// method of the first onClick entry, in the first component of the second object. Rows that bind
// to a method put the target "p" first, which is why their errors sit under /objects/1. An error
// inside a template names the template's file and starts at /root, not at the instance in the
// scene.
const std::vector<ErrorCase> kErrorCases = {
    {"UnknownComponentType",
     R"([{"components": [{"type": "Conter"}]}])",
     "",
     "",
     {"scenes/bad.json at /objects/0/components/0/type: unknown component type \"Conter\"",
      "did you mean \"Counter\"?"}},
    {"MissingType",
     R"([{"components": [{"count": 1}]}])",
     "",
     "",
     {"scenes/bad.json at /objects/0/components/0: missing \"type\" (expected a component"}},
    {"UnknownField",
     R"([{"components": [{"type": "Mover", "sped": 2}]}])",
     "",
     "",
     {"scenes/bad.json at /objects/0/components/0/sped: unknown field \"sped\" of Mover", "did you mean \"speed\"?",
      "known fields: laps, speed,"}},
    {"UnknownObjectKey",
     R"([{"nmae": "Player"}])",
     "",
     "",
     {"scenes/bad.json at /objects/0/nmae: unknown key \"nmae\" (expected one of id, template, name,"}},
    {"WrongType",
     R"([{"components": [{"type": "Mover", "speed": "fast"}]}])",
     "",
     "",
     {"scenes/bad.json at /objects/0/components/0/speed: expected a number, found \"fast\""}},
    {"FractionForInteger",
     R"([{"components": [{"type": "Mover", "laps": 2.5}]}])",
     "",
     "",
     {"at /objects/0/components/0/laps: expected an integer, found 2.5"}},
    {"BadArrayElement",
     R"([{"components": [{"type": "Mover", "stops": [1, 2, "three"]}]}])",
     "",
     "",
     {"at /objects/0/components/0/stops/2: expected an integer, found \"three\""}},
    {"ColourOutOfRange",
     R"([{"components": [{"type": "Mover", "tint": [1, 0, 2]}]}])",
     "",
     "",
     {"at /objects/0/components/0/tint: expected a colour", "found an array of 3"}},
    {"LayerOutOfRange", R"([{"layer": 40}])", "", "", {"at /objects/0/layer: expected a layer from 0 to 31, found 40"}},
    {"BadTransform",
     R"([{"children": [{"position": [1, 2]}]}])",
     "",
     "",
     {"at /objects/0/children/0/position: expected an array of 3 numbers, found an array of 2"}},
    {"DanglingReference",
     R"([{"components": [{"type": "Mover", "target": "ghost"}]}])",
     "",
     "",
     {"at /objects/0/components/0/target: dangling reference: no object of this file has the id \"ghost\""}},
    {"ReferenceWithoutTheComponent",
     R"([{"id": "a"}, {"components": [{"type": "Mover", "counter": "a"}]}])",
     "",
     "",
     {"at /objects/1/components/0/counter: object \"a\" has no Counter"}},
    {"DuplicateId",
     R"([{"id": "a"}, {"id": "a"}])",
     "",
     "",
     {"at /objects/1/id: duplicate id \"a\", first given at /objects/0/id"}},
    {"UnknownTemplateInstance",
     R"([{"template": "elk"}])",
     "",
     "",
     {"at /objects/0/template: unknown template \"elk\""}},
    {"UnknownTemplateField",
     R"([{"components": [{"type": "Mover", "spawn": "elk"}]}])",
     "",
     "",
     {"at /objects/0/components/0/spawn: unknown template \"elk\""}},
    {"UnknownMethod",
     R"([{"id": "p", "components": [{"type": "Counter"}]},
         {"components": [{"type": "Clicker", "onClick": [{"target": "p", "component": "Counter", "method": "Incremnt"}]}]}])",
     "",
     "",
     {"at /objects/1/components/0/onClick/0/method: Counter has no bindable method \"Incremnt\" (known: Increment, "
      "SetOn, Add, SetLabel)"}},
    {"WrongMethodSignature",
     R"([{"id": "p", "components": [{"type": "Counter"}]},
         {"components": [{"type": "Clicker", "onClick": [{"target": "p", "component": "Counter", "method": "SetOn"}]}]}])",
     "",
     "",
     {"at /objects/1/components/0/onClick/0/method: method \"SetOn\" of Counter takes a bool (expected a method "
      "without"}},
    {"ArgumentOfTheWrongType",
     R"([{"id": "p", "components": [{"type": "Counter"}]},
         {"components": [{"type": "Clicker", "onClick": [{"target": "p", "component": "Counter", "method": "Add",
                                                          "argument": "two"}]}]}])",
     "",
     "",
     {"at /objects/1/components/0/onClick/0/argument: method \"Add\" of Counter takes an int, but the argument is "
      "\"two\""}},
    {"ToggleBindingWithAnArgument",
     R"([{"id": "p", "components": [{"type": "Counter"}]},
         {"components": [{"type": "Clicker", "onToggle": [{"target": "p", "component": "Counter", "method": "SetOn",
                                                           "argument": true}]}]}])",
     "",
     "",
     {"at /objects/1/components/0/onToggle/0/argument: unknown key \"argument\""}},
    {"ActivationOfAMissingObject",
     R"([{"components": [{"type": "Clicker", "onClick": [{"target": "ghost", "setActive": true}]}]}])",
     "",
     "",
     {"at /objects/0/components/0/onClick/0/target: "}},
    {"BindingTargetWithoutTheComponent",
     R"([{"id": "p"},
         {"components": [{"type": "Clicker", "onToggle": [{"target": "p", "component": "Counter", "method": "SetOn"}]}]}])",
     "",
     "",
     {"at /objects/1/components/0/onToggle/0/target: object \"p\" has no Counter"}},
    {"ErrorInsideTemplate",
     R"([{"template": "broken", "id": "b1"}])",
     R"({"root": {"components": [{"type": "Mover", "speed": "fast"}]}})",
     "broken",
     {"templates/broken.json at /root/components/0/speed: expected a number, found \"fast\""}},
    {"TemplateContainsItself",
     R"([{"template": "loop"}])",
     R"({"root": {"children": [{"template": "loop"}]}})",
     "loop",
     {"templates/loop.json at /root/children/0/template: template \"loop\" would contain a copy of itself"}},
};

// ContentEngineTest brings the folder, library and engine, and WithParamInterface adds GetParam.
// gtest builds a new fixture for each row, so files and scenes of one row cannot reach the next.
class ContentErrorTest : public ContentEngineTest, public ::testing::WithParamInterface<ErrorCase> {
protected:
    // A good scene is running when the bad one is asked for.
    void StartWithGoodScene() {
        // A single Counter, so that opening this scene wakes exactly one component.
        folder.Write("scenes/start.json", R"({"scene": "Start", "objects": [{"components": [{"type": "Counter"}]}]})");
        LoadAndRegister();
        // The row's bad.json and template are already in the folder here. An empty list shows that
        // these mistakes are not load errors, so it is left to OpenScene to report them.
        ASSERT_THAT(library.LoadErrors(), IsEmpty());
        ASSERT_TRUE(engine.OpenScene("Start").Ok());
        // The baseline for the test body: a later count above 1 would mean that something in the
        // bad scene woke.
        ASSERT_EQ(Probe::awakeCalls, 1);
    }
};

TEST_P(ContentErrorTest, BadScene_IsNotLoadedAndItsErrorSaysWhereAndWhat) {
    const ErrorCase& error = GetParam();
    // For the row LayerOutOfRange this gives {"scene": "Bad", "objects": [{"layer": 40}]}, hence
    // the place /objects/0/layer.
    folder.Write("scenes/bad.json", R"({"scene": "Bad", "objects": )" + error.objects + "}");
    if (!error.templateText.empty()) folder.Write("templates/" + error.templateName + ".json", error.templateText);
    // Comes after both writes because it loads the folder; a bad scene written later would be
    // unknown to the engine, and OpenScene would fail for the wrong reason.
    StartWithGoodScene();

    const Result<void> opened = engine.OpenScene("Bad");
    // Fatal, since an error message is only worth comparing when the scene was refused.
    ASSERT_FALSE(opened.Ok());
    for (const std::string& part : error.expected) EXPECT_THAT(opened.ErrorMessage(), HasSubstr(part));
    EXPECT_EQ(engine.ActiveScene().Name(), "Start");
    // Some rows, such as UnknownMethod, also hold a valid Counter on "p". The count must stay at 1
    // for them too, so a scene with one error may not start its good objects.
    EXPECT_EQ(Probe::awakeCalls, 1);
}

// The row's name becomes part of the test's name. gtest requires such names to be unique and made
// of letters, digits and underscores, so a new row's name cannot hold spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Cases, ContentErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST_F(ContentEngineTest, BadScene_ListsEveryErrorAndKeepsCheckingAfterTheFirst) {
    // Four mistakes: a layer that is a string, the type Nope, a speed that is a boolean, and a
    // target without an object. They are spread over two objects and several fields to show that a
    // failure in one place does not stop the checks in the others.
    folder.Write("scenes/bad.json", R"({"scene": "Bad", "objects": [
        {"layer": "top", "components": [{"type": "Nope"}, {"type": "Mover", "speed": true}]},
        {"components": [{"type": "Mover", "target": "ghost"}]}]})");
    LoadAndRegister();

    const Result<void> opened = engine.OpenScene("Bad");
    ASSERT_FALSE(opened.Ok());
    // The leading count catches an extra or a missing error, which the substring checks alone
    // would let through. The order of the errors is left open.
    EXPECT_THAT(
        opened.ErrorMessage(),
        AllOf(StartsWith("4 content errors:"), HasSubstr("/objects/0/layer"), HasSubstr("/objects/0/components/0/type"),
              HasSubstr("/objects/0/components/1/speed"), HasSubstr("/objects/1/components/0/target")));
    // No scene was opened before, so the engine still has the scene it starts with, named "Empty".
    EXPECT_EQ(engine.ActiveScene().Name(), "Empty");
    EXPECT_EQ(Probe::awakeCalls, 0);
}

TEST_F(ContentTest, MalformedFile_IsLeftOutWithItsLineAndColumn) {
    folder.Write("scenes/broken.json", "{\n  \"scene\": \"Broken\",\n  \"objects\": [\n    {\"name\": }\n  ]\n}\n");
    // The text is 14 characters long and lacks its closing brace, so the error is placed just past
    // the end, at column 15.
    folder.Write("guns/rifle.json", R"({"damage": 200)");
    // Load itself must still succeed: a malformed file becomes an entry in LoadErrors and does not
    // fail the whole folder.
    Load();

    // ElementsAre also checks the order: guns comes before scenes although it was written second,
    // so errors follow the paths and not the order of writing.
    EXPECT_THAT(library.LoadErrors(),
                ElementsAre(StartsWith("guns/rifle.json at line 1, column 15: malformed JSON: syntax error"),
                            StartsWith("scenes/broken.json at line 4, column 14: malformed JSON: syntax error")));
    EXPECT_THAT(library.SceneNames(), IsEmpty());
    EXPECT_FALSE(library.FindDocument("guns", "rifle"));
}

// The first file is the first by path, here a.json before b.json and deer.json before elk.json.
TEST_F(ContentTest, DuplicateNames_AreLoadErrorsAndTheFirstFileWins) {
    folder.Write("scenes/a.json", R"({"scene": "Menu", "buildIndex": 1})");
    folder.Write("scenes/b.json", R"({"scene": "Menu"})");
    // Its name is free but its build index is not; that alone keeps the scene out of SceneNames
    // below.
    folder.Write("scenes/c.json", R"({"scene": "Other", "buildIndex": 1})");
    folder.Write("templates/deer.json", R"({"root": {}})");
    // The "template" key gives the name and takes the place of the file name, so this file clashes
    // with deer.json, which has no such key and is named after its file.
    folder.Write("templates/elk.json", R"({"template": "deer", "root": {}})");
    Load();

    EXPECT_THAT(library.LoadErrors(),
                ElementsAre(HasSubstr("scenes/b.json at /scene: the scene name \"Menu\" is taken"),
                            HasSubstr("scenes/c.json at /buildIndex: build index 1 is taken by scene \"Menu\""),
                            HasSubstr("templates/elk.json at /template: the template name \"deer\" is taken")));
    EXPECT_THAT(library.SceneNames(), ElementsAre("Menu"));
}

TEST_F(ContentTest, CheckAll_ReportsEveryBadFileWithoutWakingAnything) {
    folder.Write("scenes/good.json", R"({"scene": "Good", "objects": [{"template": "deer"}]})");
    folder.Write("scenes/bad.json", R"({"scene": "Bad", "objects": [{"components": [{"type": "Nope"}]}]})");
    folder.Write("templates/deer.json", R"({"root": {"components": [{"type": "Counter", "count": 2}]}})");
    // No scene uses this template, so its error is found only if CheckAll goes through templates
    // on their own as well as through scenes.
    folder.Write("templates/lame.json", R"({"root": {"components": [{"type": "Counter", "count": "two"}]}})");
    // Fails already while parsing, so the list below joins errors from Load with those CheckAll
    // finds itself.
    folder.Write("clips/walk.json", "[1, 2,");
    Load();

    const std::vector<std::string> problems = library.CheckAll();
    EXPECT_THAT(problems, ElementsAre(StartsWith("clips/walk.json at line 1"),
                                      StartsWith("scenes/bad.json at /objects/0/components/0/type"),
                                      StartsWith("templates/lame.json at /root/components/0/count")));
    // good.json holds a valid Counter through the deer template, so a check that started the
    // scenes would raise this count.
    EXPECT_EQ(Probe::awakeCalls, 0);
}

TEST_F(ContentTest, CheckAll_IsEmptyForGoodContent) {
    // "d/Head" is the id of the template instance, a slash and the name of a child in it. Head
    // exists only in templates/deer.json, so the reference resolves only once the template's
    // objects are in place.
    folder.Write("scenes/good.json", R"({"scene": "Good", "objects": [{"template": "deer", "id": "d"},
        {"components": [{"type": "Mover", "target": "d/Head"}]}]})");
    folder.Write("templates/deer.json", R"({"root": {"children": [{"name": "Head"}]}})");
    Load();
    EXPECT_THAT(library.CheckAll(), IsEmpty());
}

TEST_F(ContentTest, Load_FailsOnlyForAMissingRoot) {
    // A second library on the same registry, so the failed load leaves the fixture's own library
    // untouched for the rest of the test.
    ContentLibrary missing(registry);
    const Result<void> loaded = missing.Load(folder.Path() / "nowhere");
    ASSERT_FALSE(loaded.Ok());
    EXPECT_THAT(loaded.ErrorMessage(), HasSubstr("nowhere"));

    folder.Write("guns/rifle.json", R"({"damage": 200})");
    // Documents are found by folder and by file name without .json; for nested folders the first
    // argument is the whole path below the root, "levels/hunting".
    folder.Write("levels/hunting/level1.json", R"({"time": 90})");
    Load();
    const ContentValue rifle = library.FindDocument("guns", "rifle");
    ASSERT_TRUE(rifle);
    ASSERT_TRUE(rifle.Find("damage").IsInteger());
    EXPECT_EQ(rifle.Find("damage").AsInt64(), 200);
    // The pointer starts at the document's own root and leaves out the folder and file name.
    EXPECT_EQ(rifle.Find("damage").Pointer(), "/damage");
    EXPECT_TRUE(library.FindDocument("levels/hunting", "level1"));
    // An unknown document is not an error: the look-up gives a value that tests as false.
    EXPECT_FALSE(library.FindDocument("guns", "pistol"));
}

}  // namespace
}  // namespace tusk::test
