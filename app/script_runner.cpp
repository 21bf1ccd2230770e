// Automation script runner.
#include "app/script_runner.h"

#include "app/run_recorder.h"

#include <ostream>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/combat/hunting_bot.h"
#include "game/monetization/home_screen.h"
#include "services/ads/local_ad_network.h"
#include "services/reachability/switched_reachability.h"
#include "services/review/local_review_service.h"

namespace tusk {
namespace {

// Runs parsed script commands between frames of the game loop. BeforeFrame first serves a wait in
// progress (frames, real time, ad or rating dialog), then runs commands until one lets a frame
// pass or the script ends or fails. Clicks and key presses are queued in ScriptedInput and reach
// the engine at its next PollEvents, so they need a later frame to take effect. Speed, bot,
// network and the closing of ads and dialogs go through Perform, which tells the recorder, if one
// is set, and then calls PerformScriptAction. The first failure is kept and ends the run.
constexpr long long kReviewWaitFrames = 600;

// What the game's ad broker holds, for scripts that check an offer without reading the screen.
std::string DescribeBroker(const HomeScreen& broker) {
    const auto shown = [](bool isShown) { return isShown ? "shown" : "hidden"; };
    // The quotes keep the two cases apart: an empty type prints none, while a type called none
    // would print "none".
    const std::string reward = broker.currentRewardType.empty() ? "none" : "\"" + broker.currentRewardType + "\"";
    return fmt::format("broker: reward {}, retries interstitial {} rewarded {}, banner {}, MREC {}\n", reward,
                       broker.interstitialRetryAttempt, broker.rewardedRetryAttempt, shown(broker.isBannerShowing),
                       shown(broker.isMRecShowing));
}

// The bot an earlier command added to the running scene, if it is still there.
HuntingBot* RunningBot(Engine& engine) {
    // Searched for at each bot command instead of being remembered, so no pointer outlives a scene
    // change; a bot that went with its scene is not found and the caller adds a new one.
    for (const auto& root : engine.ActiveScene().Roots())
        if (HuntingBot* bot = root->GetComponentInChildren<HuntingBot>(true)) return bot;
    return nullptr;
}

// "Mouse Left", "Mouse Right" and "Mouse Middle" press a button instead of a key; -1 for any other name.
int MouseButtonNamed(const std::string& name) {
    // A name's position is the button number passed to the input system, so "Mouse Middle" gives
    // 2. Reordering the list would press other buttons.
    const char* const buttons[] = {"Mouse Left", "Mouse Right", "Mouse Middle"};
    for (int button = 0; button < 3; ++button)
        if (name == buttons[button]) return button;
    return -1;
}

}  // namespace

// Works from the engine and the action alone, with no runner state, which lets a replay call it
// too. A missing review service gives false without writing a message.
bool PerformScriptAction(Engine& engine, const ScriptAction& action, std::string* whyNot) {
    switch (action.kind) {
        case ScriptAction::Kind::Speed: engine.time.timeScale = static_cast<float>(action.number); return true;
        case ScriptAction::Kind::Bot: {
            HuntingBot* bot = RunningBot(engine);
            if (!bot) bot = engine.CreateObject("Hunting Bot")->AddComponent<HuntingBot>();
            bot->mode = action.text;
            bot->headShots = action.flag;
            return true;
        }
        case ScriptAction::Kind::Network: {
            SwitchedReachability* network = engine.GetSystem<SwitchedReachability>();
            if (!network) {
                if (whyNot) *whyNot = "the game has no switchable network";
                return false;
            }
            // Any text other than "off" passes nullopt, which ends the forced state.
            if (action.text == "off") network->Set(NetworkReachability::NotReachable);
            else network->Set(std::nullopt);
            return true;
        }
        case ScriptAction::Kind::ReviewNotNow: {
            LocalReviewService* review = engine.GetSystem<LocalReviewService>();
            if (review) review->NotNow();
            return review != nullptr;
        }
        case ScriptAction::Kind::AdClose: {
            LocalAdNetwork* network = engine.GetSystem<LocalAdNetwork>();
            if (!network) {
                if (whyNot) *whyNot = "the game runs no ad network";
                return false;
            }
            return network->CloseShownAd(whyNot);
        }
    }
    return false;
}

bool ClickNamed(Engine& engine, const std::string& objectName, std::string* whyNot) {
    GameObject* target = engine.Find(objectName, true);
    UiSystem* ui = engine.GetSystem<UiSystem>();
    // The reason is written before the outcome is known and stays there unless Click replaces it,
    // so whyNot means something only when the result is false.
    if (whyNot) *whyNot = target ? "there is no UI" : fmt::format("no object is named \"{}\"", objectName);
    return target && ui && ui->Click(*target, whyNot);
}

void ScriptedInput::PollEvents(Engine& engine) {
    std::vector<std::function<void(Engine&)>> now;
    // Both swaps come before the actions run. What was queued for the next frame moves into
    // pending for the following poll, so a key goes down in one frame and up in the next. An
    // action that queues another adds to pending, not to the list being walked.
    now.swap(pending);
    pending.swap(later);
    for (auto& action : now) action(engine);
}

// The engine, store, input and stream are held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName, Engine& engine,
                           ProgressStore& store, ScriptedInput& input, std::ostream& out)
    : commands(std::move(commands)), fileName(std::move(fileName)), engine(engine), store(store), input(input), out(out) {}

bool ScriptRunner::BeforeFrame() {
    if (failure) return false;
    // "frames 30" leaves 29 here: the command itself lets the first frame pass and these calls the
    // other 29.
    if (framesLeft > 0) {
        --framesLeft;
        return true;
    }
    if (realTimeUntil >= 0) {
        // The small tolerance keeps rounding from costing an extra frame: with a target of 2.5, a
        // clock at 2.4999999999 already counts as there.
        if (engine.time.unscaledTime + 1e-9 < realTimeUntil) return true;
        realTimeUntil = -1;
    }
    // A wait that has ended falls through, so the next command runs in this same call. A failed
    // one falls through too, but the loop below then does not start.
    if (adWait && AdWaitGoesOn()) return !failure;
    if (reviewWait && ReviewWaitGoesOn()) return !failure;
    while (next < commands.size() && !failure) {
        // The index moves on before the command runs, so a command that starts a wait is not run
        // again when the wait ends.
        if (Run(commands[next++])) return !failure;
    }
    return false;
}

void ScriptRunner::Fail(int line, const std::string& message) {
    // Later failures are dropped, so the message names the line that went wrong first.
    if (!failure) failure = fmt::format("{}:{}: {}", fileName, line, message);
}

GameObject* ScriptRunner::FindNamed(const ScriptCommand& command) {
    GameObject* object = engine.Find(command.argument, true);
    if (!object) Fail(command.line, fmt::format("no object is named \"{}\"", command.argument));
    return object;
}

bool ScriptRunner::Perform(const ScriptAction& action, std::string* whyNot) {
    // Recorded before it is performed, so an action that then fails is in the recording as well.
    if (recorder) recorder->ScriptActed(action);
    return PerformScriptAction(engine, action, whyNot);
}

void ScriptRunner::RunAd(const ScriptCommand& command) {
    LocalAdNetwork* network = engine.GetSystem<LocalAdNetwork>();
    if (!network) return Fail(command.line, "the game runs no ad network");
    if (command.argument == "state") {
        out << network->DescribeState();
        if (const HomeScreen* broker = HomeScreen::instance.Get()) out << DescribeBroker(*broker);
    } else if (command.argument == "close") {
        std::string whyNot;
        if (!Perform({ScriptAction::Kind::AdClose}, &whyNot)) Fail(command.line, whyNot);
    } else if (command.argument == "watch" && !network->IsShowingFullScreen()) {
        Fail(command.line, "no full-screen ad is shown");
    } else {
        // Reached by "wait", and by "watch" once an ad is on show. One copy of the limit counts
        // down and the other is kept for the failure message; a watch reads neither.
        const auto limit = static_cast<long long>(command.number);
        adWait = AdWait{command.argument == "watch", limit, limit, command.line};
    }
}

bool ScriptRunner::AdWaitGoesOn() {
    LocalAdNetwork* network = engine.GetSystem<LocalAdNetwork>();
    // A copy, because the watch branch resets adWait before it may still need the line number for
    // a failure.
    const AdWait wait = *adWait;
    if (!wait.watch) {
        if (network->IsShowingFullScreen()) adWait.reset();
        else if (adWait->framesLeft-- <= 0)
            Fail(wait.line, fmt::format("no full-screen ad was shown within {} frames", wait.limit));
        return adWait && !failure;
    }
    // The frame in which the count-down ended has already delivered its reward.
    if (network->IsShowingFullScreen() && network->SecondsUntilShownAdEnds() > 0) return true;
    adWait.reset();
    // An ad that is already gone ends the watch without a close and without a failure.
    if (network->IsShowingFullScreen()) {
        std::string whyNot;
        if (!Perform({ScriptAction::Kind::AdClose}, &whyNot)) Fail(wait.line, whyNot);
    }
    return false;
}

bool ScriptRunner::ReviewWaitGoesOn() {
    LocalReviewService* review = engine.GetSystem<LocalReviewService>();
    if (review && review->IsShowing()) {
        if (reviewWait->close) Perform({ScriptAction::Kind::ReviewNotNow});
        reviewWait.reset();
        return false;
    }
    // Without a review service this fails at the first check instead of counting down. The line is
    // read from reviewWait, so the reset has to follow Fail.
    if (!review || reviewWait->framesLeft-- <= 0) {
        Fail(reviewWait->line, fmt::format("no rating dialog was shown within {} frames", kReviewWaitFrames));
        reviewWait.reset();
        return false;
    }
    return true;
}

bool ScriptRunner::Run(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Frames:
            framesLeft = static_cast<long long>(command.number) - 1;  // this frame is the first
            return true;
        case Kind::Seconds:
            // Measured on the unscaled clock, so a speed command does not stretch or shorten the
            // wait. One frame passes even for a tiny number, since the target is first checked at
            // the next call.
            realTimeUntil = engine.time.unscaledTime + command.number;
            return true;
        case Kind::Speed:
            Perform({ScriptAction::Kind::Speed, "", command.number});
            return false;
        case Kind::Click: {
            const std::string name = command.argument;
            const int line = command.line;
            // Runs later, inside PollEvents, so it takes copies of the name and line. It also
            // holds this, so the runner must live until the queue has been polled. A failure here
            // is noticed at the next BeforeFrame.
            input.Queue([this, name, line](Engine& e) {
                if (recorder) recorder->Clicked(name);
                std::string whyNot;
                if (!ClickNamed(e, name, &whyNot)) Fail(line, whyNot);
            });
            return false;
        }
        case Kind::Press: {
            const std::string key = command.argument;
            if (const int button = MouseButtonNamed(key); button >= 0) {
                // Press and release go into different queues so that the button stays down for one
                // whole frame.
                input.Queue([button](Engine& e) { e.input.MouseButton(button, true); });
                input.QueueNextFrame([button](Engine& e) { e.input.MouseButton(button, false); });
            } else {
                input.Queue([key](Engine& e) { e.input.KeyDown(key); });
                input.QueueNextFrame([key](Engine& e) { e.input.KeyUp(key); });
            }
            return false;
        }
        case Kind::Text: {
            GameObject* object = FindNamed(command);
            if (!object) return false;
            const Text* text = object->GetComponent<Text>();
            if (!text) {
                Fail(command.line, fmt::format("\"{}\" has no text", command.argument));
                return false;
            }
            out << command.argument << ": " << text->text << "\n";
            return false;
        }
        case Kind::Key: {
            const std::string& key = command.argument;
            // A string read of an integer key yields the default, which tells the two apart.
            const std::string notAString = "\x01";
            const std::string asString = store.GetString(key, notAString);
            // Absence is tested first because a missing key also reads back as the default and
            // would otherwise be printed as an integer.
            if (!store.HasKey(key)) out << key << " is absent\n";
            else if (asString != notAString) out << key << " = \"" << asString << "\"\n";
            else out << key << " = " << store.GetInt(key) << "\n";
            return false;
        }
        case Kind::Active: {
            if (GameObject* object = FindNamed(command))
                out << command.argument << (object->ActiveInHierarchy() ? " is active\n" : " is inactive\n");
            return false;
        }
        case Kind::Log:
            out << log::TakeRecent();
            return false;
        case Kind::Ad:
            RunAd(command);
            // "state" and "close" leave adWait empty, so the next command follows at once. A wait
            // is checked right away, and costs no frame if the ad is already up.
            return adWait && AdWaitGoesOn();
        case Kind::Network:
            Perform({ScriptAction::Kind::Network, command.argument});
            return false;
        case Kind::Review:
            reviewWait = ReviewWait{command.argument == "close", kReviewWaitFrames, command.line};
            return ReviewWaitGoesOn();
        case Kind::Bot:
            // The 0 fills the unused number so that headShots lands in the action's flag.
            Perform({ScriptAction::Kind::Bot, command.argument, 0, command.headShots});
            return false;
    }
    return false;
}

}  // namespace tusk
