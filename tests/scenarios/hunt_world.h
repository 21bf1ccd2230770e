// HuntWorld: the real content and the app's systems, stepped 1/60 s at a time.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "services/analytics/local_analytics_service.h"
#include "tests/support/manual_utc_clock.h"

namespace tusk {
class GameManager;
class GameManagerRunner;
class HuntingBot;
class LocalAdNetwork;
class PlayerSettings;
class ProgressStore;
class ScriptedInput;
}  // namespace tusk

namespace tusk::test {

class HuntWorld {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    // Opens the mission on level `levelIndex` with gun 1 selected, as `--set` store writes would.
    explicit HuntWorld(int levelIndex);
    // Opens `sceneName` on an empty store, as a first run of the game does.
    struct FirstRun {
        std::string sceneName;
    };
    explicit HuntWorld(const FirstRun& start);
    // Opens `sceneName` after writing `keys` to the store, as `--set` would.
    struct Opening {
        std::string sceneName;
        std::vector<std::pair<std::string, int>> keys;
    };
    explicit HuntWorld(const Opening& start);
    // The jeep mission on level `levelIndex` with gun `weapon`, as the menu leaves the store.
    static Opening Jeep(int levelIndex, int weapon = 1);

    // Frames until `done` holds (checked after each frame) or `maxSeconds` of real time pass.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds);
    void Step(double seconds);
    // Waits for the briefing's OK button to show and clicks it; false if it never could.
    bool ClickBriefingOk(std::string* whyNot);
    // The briefing, then the intro cut-scene until the mission clock runs; false if stuck.
    bool StartClock(std::string* whyNot);
    // Clicks a button as a finished press on it would.
    bool Click(GameObject& button, std::string* whyNot);
    // From the running clock: the bot wins, the gun-unlock bar's continue button is pressed, and the win
    // panel's rows count up until the coins reach the balance; false with the reason if stuck.
    bool WinWithTheBot(std::string* whyNot);
    HuntingBot& AddBot(const std::string& mode, bool headShots = false);
    // Moves the mouse by `delta` pixels in the next frame, as the platform would.
    void MoveMouse(Vec2 delta);
    // Plays an automation script to its end as the app's loop does, printing to `out`; false with the
    // runner's failure if it failed.
    bool PlayScript(const std::filesystem::path& file, std::ostream& out, std::string* whyNot);

    // The app's outside services: the local ad network (a fixed seed, every load filled and a short
    // latency, so runs repeat), analytics writing JSON lines to `eventsFile`, and the ad broker from its
    // template. Before the first frame, so that the broker finds them when it starts.
    void AddAdsAndAnalytics(const std::filesystem::path& eventsFile);
    LocalAdNetwork& Ads() const { return *ads; }
    // Waits up to `maxSeconds` for a full-screen ad, sits through it until it has given all it will and
    // closes it; false with the reason if any step could not be done.
    bool WatchNextAd(double maxSeconds, std::string* whyNot);
    // The calendar clock the services carry (the epoch until set).
    ManualUtcClock& UtcClock() { return utcClock; }
    LocalAnalyticsService& Analytics() const { return *analytics; }

    GameManager& Mission() const;
    GameManagerRunner& Runner() const;
    ProgressStore& Store() const { return *store; }
    PlayerSettings& Settings() const { return *settings; }
    Engine& GetEngine() { return engine; }
    double RealSeconds() const { return clock.NowSeconds(); }
    static bool Shown(const Ref<GameObject>& object);
    std::string SceneName() { return engine.ActiveScene().Name(); }
    // The object named `name` in the open scene, shown or hidden; fails the test when there is none.
    GameObject& Named(const std::string& name);
    // Clicks the object named `name`; false with the reason when it could not be pressed.
    bool ClickNamed(const std::string& name, std::string* whyNot);

private:
    HuntWorld();
    void OpenScene(const std::string& sceneName);

    ComponentRegistry registry;
    ContentLibrary content{registry};
    ManualClock clock;
    ManualUtcClock utcClock;
    Engine engine{clock};
    // After the engine, which it posts to, so that it is gone first.
    std::unique_ptr<LocalAnalyticsService> analytics;
    LocalAdNetwork* ads = nullptr;
    ProgressStore* store = nullptr;
    PlayerSettings* settings = nullptr;
    ScriptedInput* scriptedInput = nullptr;
    long long frame = 0;
};

}  // namespace tusk::test
