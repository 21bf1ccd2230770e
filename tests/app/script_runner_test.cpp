// Automation scripts played against a small live scene: advancing, clicks, keys, speed, prints and the bot.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tests/app/script_world.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/combat/hunting_bot.h"

namespace tusk {
namespace {

// Counts frames and remembers the keys it saw pressed and released and the mouse buttons pressed and held.
class KeyWatcher : public Component {
public:
    // Entries end in a space and stand in the order they were seen; "down@3" means the key went
    // down in the third update.
    std::string seen;
    int updates = 0;

protected:
    void Update() override {
        // Counted before the input is read, so the first update is number 1.
        ++updates;
        if (GetEngine().input.GetKeyDown("Escape")) seen += "down@" + std::to_string(updates) + " ";
        if (GetEngine().input.GetKeyUp("Escape")) seen += "up@" + std::to_string(updates) + " ";
        for (int button = 0; button < 3; ++button) {
            const std::string name = std::to_string(button);
            if (GetEngine().input.GetMouseButtonDown(button)) seen += "button" + name + "@" + std::to_string(updates) + " ";
            if (GetEngine().input.GetMouseButton(button)) seen += "held" + name + " ";
        }
    }
};

// Holds a small scene with one object for each case the commands must tell apart: a text, a
// working button, an inactive button, and a watcher that records input.
class ScriptRunnerTest : public ScriptWorld {
protected:
    ScriptRunnerTest() {
        // The builder runs when the scene is opened below, and only then are `label` and `watcher`
        // set.
        engine.RegisterScene("Test", 0, [this](Scene& scene) {
            GameObject* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            label = scene.CreateObject("Label", canvas);
            label->AddComponent<RectTransform>();
            label->AddComponent<Text>()->text = "ready";
            GameObject* go = scene.CreateObject("Go", canvas);
            go->AddComponent<RectTransform>();
            go->AddComponent<Image>();
            // A click leaves three traces, each read by a different command: the label for "text",
            // the stored count for "key" and the log line for "log". The count is added to, not
            // set, so a click handled twice would print 2.
            go->AddComponent<Button>()->onClick.AddListener([this] {
                label->GetComponent<Text>()->SetText("clicked");
                store->SetInt("Clicks", store->GetInt("Clicks") + 1);
                log::Write("Go was clicked");
            });
            // It has all that Go has except being active, so a refused click can only be due to
            // that.
            GameObject* hidden = scene.CreateObject("Hidden", canvas);
            hidden->AddComponent<RectTransform>();
            hidden->AddComponent<Image>();
            hidden->AddComponent<Button>();
            hidden->SetActive(false);
            watcher = scene.CreateObject("Watcher")->AddComponent<KeyWatcher>();
            return Result<void>();
        });
        EXPECT_TRUE(engine.OpenScene("Test"));
        // Discards what was logged while the scene opened, so "log" prints only what the script
        // caused.
        log::TakeRecent();
    }

    GameObject* label = nullptr;
    KeyWatcher* watcher = nullptr;
};

TEST_F(ScriptRunnerTest, Commands_AdvanceClickAndPrint) {
    store->SetString("FailReason", "Time ran out");
    const std::string printed = Play(
        "frames 5\ntext Label\nclick Go\nframes 1\ntext Label\nkey Clicks\nkey FailReason\nkey Nothing\n"
        "active Go\nactive Hidden\nlog\nspeed 0.25\nseconds 2\n");
    // Stored text is printed in quotes and numbers are not. A key that is absent is reported
    // without failing the script.
    EXPECT_EQ(printed,
              "Label: ready\nLabel: clicked\nClicks = 1\nFailReason = \"Time ran out\"\nNothing is absent\n"
              "Go is active\nHidden is inactive\nGo was clicked\n");
    EXPECT_EQ(watcher->updates, 6 + 120);  // 5 + 1 frames, then 2 s of real time at 60 frames per second
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.25f);
    // Six frames at full speed make 0.1 s and 2 s at quarter speed make 0.5 s, so game time is 0.6
    // s: "seconds" counts real time, not scaled time.
    EXPECT_NEAR(engine.time.time, 6 / 60.0 + 2 * 0.25, 1e-6);
    EXPECT_FALSE(runner->Failure());
}

TEST_F(ScriptRunnerTest, Press_IsDownInTheNextFrameAndUpInTheOneAfter) {
    // Two updates have run before the press, so it is seen in the third and its release in the
    // fourth.
    Play("frames 2\npress Escape\nframes 3\n");
    EXPECT_EQ(watcher->seen, "down@3 up@4 ");
}

TEST_F(ScriptRunnerTest, PressMouseButton_IsDownAndHeldInTheNextFrameOnly) {
    // Each press follows two more frames, which puts them in updates 3, 5 and 7. A button still
    // held in the second frame would add another "held" entry. The names are quoted because they
    // contain a space.
    Play("frames 2\npress \"Mouse Left\"\nframes 2\npress \"Mouse Right\"\nframes 2\npress \"Mouse Middle\"\nframes 2\n");
    EXPECT_EQ(watcher->seen, "button0@3 held0 button1@5 held1 button2@7 held2 ");
}

TEST_F(ScriptRunnerTest, Failures_StopTheScriptNamingTheLine) {
    // Blank lines count towards the line number, as the third case shows. In the first, the "text
    // Label" after the failing click must print nothing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"frames 1\nclick Hidden\nframes 5\ntext Label\n", "s.txt:2: \"Hidden\" is inactive"},
        {"click Label\nframes 1\n", "s.txt:1: \"Label\" has no button"},
        {"frames 1\n\ntext Nobody\n", "s.txt:3: no object is named \"Nobody\""},
        {"text Go\n", "s.txt:1: \"Go\" has no text"},
    };
    for (const auto& [script, message] : cases) {
        // Output builds up in `out` from one Play to the next, so it is emptied for the comparison
        // with "" to concern this script alone.
        out.str("");
        const std::string printed = Play(script);
        ASSERT_TRUE(runner->Failure()) << script;
        EXPECT_EQ(*runner->Failure(), message);
        EXPECT_EQ(printed, "") << "nothing after the failing line runs";
    }
}

// One bot per scene: a later command changes its mode; it plays from the frame after the command.
TEST_F(ScriptRunnerTest, Bot_AddsOneHuntingBotToTheRunningSceneAndRetunesIt) {
    Play("bot hunt head\nframes 1\n");
    std::vector<HuntingBot*> bots;
    // The search adds to the list, so looking below each root gathers the bots of the whole scene.
    for (const auto& root : engine.ActiveScene().Roots()) root->GetComponentsInChildren(bots, true);
    ASSERT_EQ(bots.size(), 1u);
    EXPECT_EQ(bots[0]->mode, "hunt");
    EXPECT_TRUE(bots[0]->headShots);
    EXPECT_TRUE(bots[0]->IsActiveAndEnabled());

    out.str("");
    Play("bot empty\nframes 1\n");
    // Emptied because the search appends; the first bot would otherwise be counted twice.
    bots.clear();
    for (const auto& root : engine.ActiveScene().Roots()) root->GetComponentsInChildren(bots, true);
    ASSERT_EQ(bots.size(), 1u);
    EXPECT_EQ(bots[0]->mode, "empty");
    // The new command did not ask for head shots, so the earlier setting must not linger.
    EXPECT_FALSE(bots[0]->headShots);
    EXPECT_FALSE(runner->Failure());
}

}  // namespace
}  // namespace tusk
