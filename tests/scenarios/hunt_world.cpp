// HuntWorld: built as the app builds its engine, minus the window, the renderer and scripted input.
#include "tests/scenarios/hunt_world.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/ad_settings.h"
#include "app/component_types.h"
#include "app/script_runner.h"
#include "app/terrain_nav_source.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/store/progress_store.h"
#include "engine/ui/ui_system.h"
#include "game/combat/hunting_bot.h"
#include "game/mission/gun_unlock.h"
#include "game/mission/level.h"
#include "game/mission/level_helicopter.h"
#include "game/mission/level_jeep.h"
#include "game/mission/game_manager_runner.h"
#include "game/mission/mission_seam.h"
#include "game/mission/game_manager.h"
#include "game/monetization/game_services.h"
#include "game/progress/progress_keys.h"
#include "kit/settings/player_settings.h"
#include "services/ads/house_creative.h"
#include "services/ads/local_ad_network.h"

namespace tusk::test {
namespace {

// Builds a whole game without a window and drives it frame by frame for the scenario tests. The
// private constructor loads the content and adds the engine's systems; the public ones then fill
// the store and open a scene, in that order. After that, everything moves through StepUntil, which
// sets the clock, runs a frame and tests a condition. The clicks, the bot and the ad helpers are
// built on it and report a failure through `whyNot`. The engine owns the systems, and the world
// keeps plain pointers to those that it uses later.
const std::filesystem::path kContentDir = TUSK_SOURCE_DIR "/content";
// A settings file that is never there, for the ad configuration's defaults.
const std::filesystem::path kNoSettingsFile = TUSK_BINARY_DIR "/scenario-no-settings/settings.json";

// The running test's own settings file, gone at the start: the defaults, and whatever a test changes in
// the settings panel stays its own while CTest runs the tests side by side.
std::filesystem::path FreshSettingsFile() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test's suite and test names contain slashes, which would make nested
    // folders. "Scenes/DeviceGate" with "Case/MainMenu" becomes the single folder
    // "Scenes_DeviceGate.Case_MainMenu".
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests
    const std::filesystem::path folder = std::filesystem::path(TUSK_BINARY_DIR) / "scenario-settings" / name;
    // Does nothing when the folder is not there, so the first run and later ones start alike.
    std::filesystem::remove_all(folder);
    return folder / "settings.json";
}

}  // namespace

// The delegated constructor runs first and creates `store`. The keys must be in it before the
// scene opens, because the mission takes its level and weapon from there.
HuntWorld::HuntWorld(int levelIndex) : HuntWorld() {
    store->SetInt(progress_key::kLevelSelected, levelIndex);
    store->SetInt(progress_key::kSelectedWeapon, 1);
    OpenScene("GamePlay Main");
}

// Leaves the store empty, so the scene starts as on a new player's device.
HuntWorld::HuntWorld(const FirstRun& start) : HuntWorld() { OpenScene(start.sceneName); }

HuntWorld::HuntWorld(const Opening& start) : HuntWorld() {
    for (const auto& [key, value] : start.keys) store->SetInt(key, value);
    OpenScene(start.sceneName);
}

HuntWorld::Opening HuntWorld::Jeep(int levelIndex, int weapon) {
    return {"GamePlay Running",
            {{progress_key::kSelectedMode, game_mode::kJeep},
             {progress_key::kJeepLevelSelected, levelIndex},
             {progress_key::kSelectedWeapon, weapon}}};
}

HuntWorld::HuntWorld() {
    RegisterAllComponents(registry);
    const Result<void> loaded = content.Load(kContentDir);
    EXPECT_TRUE(loaded) << loaded.ErrorMessage();
    // The message after an expectation is evaluated only when it fails, so `front()` is not called
    // on an empty list.
    EXPECT_TRUE(content.LoadErrors().empty()) << content.LoadErrors().front();
    Result<std::unique_ptr<AudioSystem>> audio = AudioSystem::Create(kContentDir / "sounds", true);
    EXPECT_TRUE(audio) << audio.ErrorMessage();
    // A failed audio start is recorded as a test failure, but the world is still built, without
    // that system.
    if (audio) engine.AddSystem(std::move(audio.Value()));
    store = &engine.AddSystem(ProgressStore::InMemory());
    // Before the UI, as in the app: a script's clicks take the road of a real press.
    scriptedInput = &engine.AddSystem(std::make_unique<ScriptedInput>());
    engine.AddSystem(std::make_unique<UiSystem>(engine));
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<NavSystem>()).AddGeometrySource(AddTerrainTriangles);
    engine.AddSystem(std::make_unique<AnimationSystem>());
    settings = &engine.AddSystem(std::make_unique<PlayerSettings>(FreshSettingsFile()));
    content.RegisterScenes(engine);
}

void HuntWorld::OpenScene(const std::string& sceneName) {
    const Result<void> opened = engine.OpenScene(sceneName);
    EXPECT_TRUE(opened) << opened.ErrorMessage();
}

void HuntWorld::MoveMouse(Vec2 delta) {
    // The lambda runs later, when the input system takes it from the queue, so it holds its own
    // copy of `delta`. The pointer's position stays as it is and only the movement is reported.
    scriptedInput->Queue([delta](Engine& e) { e.input.MouseMoved(e.input.MousePosition(), delta); });
}

void HuntWorld::Step(double seconds) {
    // The condition is never true, so the full number of frames runs.
    StepUntil([] { return false; }, seconds);
}

bool HuntWorld::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    // Seconds become whole frames, rounded to the nearest. With frames of 1/60 s, 0.1 s gives 6 +
    // 0.5, cut to 6 frames. A time shorter than half a frame runs none and returns false.
    const long long lastFrame = frame + static_cast<long long>(maxSeconds / kFrameSeconds + 0.5);
    while (frame < lastFrame) {
        ++frame;
        // Worked out from the frame number and not by adding up steps, so rounding errors do not
        // build up over a long mission.
        clock.Set(static_cast<double>(frame) * kFrameSeconds);
        engine.Frame();
        // Tested after a frame and not before the first one, so a condition that already holds
        // still costs one frame.
        if (done()) return true;
    }
    return false;
}

bool HuntWorld::ClickBriefingOk(std::string* whyNot) {
    // The shown level of any mode reveals the briefing's button.
    const auto okButton = [] {
        // At most the open mode's level is expected to exist. The lookup is repeated at each call,
        // since the instance may appear only some frames after the scene opens.
        if (const LevelJeep* ride = LevelJeep::Instance.Get()) return ride->okayButton.Get();
        if (const LevelHelicopter* flight = LevelHelicopter::Instance.Get()) return flight->okayButton.Get();
        const Level* level = Level::instance.Get();
        return level ? level->okayButton.Get() : nullptr;
    };
    if (!StepUntil([&] { return okButton() && okButton()->ActiveInHierarchy(); }, 20)) {
        *whyNot = "the briefing's OK button never showed";
        return false;
    }
    return Click(*okButton(), whyNot);
}

bool HuntWorld::StartClock(std::string* whyNot) {
    if (!ClickBriefingOk(whyNot)) return false;
    // Asks the seam shared by the modes, so the same wait serves each kind of mission. No current
    // mission counts as not in play.
    const auto inPlay = [] {
        const MissionSeam* mission = MissionSeam::Current();
        return mission && mission->InPlay();
    };
    if (!StepUntil(inPlay, 20)) {
        *whyNot = "the mission clock never started";
        return false;
    }
    return true;
}

bool HuntWorld::Click(GameObject& button, std::string* whyNot) {
    return engine.GetSystem<UiSystem>()->Click(button, whyNot);
}

bool HuntWorld::WinWithTheBot(std::string* whyNot) {
    AddBot("hunt");
    // Either mode's controller: the hunting one, else the jeep one.
    const auto hasWon = [] {
        if (const GameManager* hunting = GameManager::instance.Get()) return hunting->HasWon;
        const GameManagerRunner* jeep = GameManagerRunner::Instance.Get();
        return jeep && jeep->HasWon;
    };
    const auto winPanel = [] {
        if (const GameManager* hunting = GameManager::instance.Get()) return hunting->WinPanel;
        const GameManagerRunner* jeep = GameManagerRunner::Instance.Get();
        return jeep ? jeep->WinPanel : Ref<GameObject>();
    };
    if (!StepUntil(hasWon, 90)) {
        *whyNot = "the bot did not win";
        return false;
    }
    const auto continueButton = [] {
        // Before the bar exists this gives an empty reference, which Shown treats as hidden, so
        // the wait simply goes on.
        return GunUnlock::instance ? GunUnlock::instance->continueButton : Ref<GameObject>();
    };
    if (!StepUntil([&] { return Shown(continueButton()); }, 10)) {
        *whyNot = "the gun-unlock bar's continue button never showed";
        return false;
    }
    // The win panel comes after the gun-unlock bar, so this click is needed before the wait below
    // can succeed.
    if (!Click(*continueButton().Get(), whyNot)) return false;
    if (!StepUntil([&] { return Shown(winPanel()); }, 5)) {
        *whyNot = "the win panel never showed";
        return false;
    }
    // Leaves time for the panel's count-up, so the coins are in the store and the buttons are out
    // when the caller goes on.
    Step(8);
    return true;
}

HuntingBot& HuntWorld::AddBot(const std::string& mode, bool headShots) {
    HuntingBot* bot = engine.CreateObject("Hunting Bot")->AddComponent<HuntingBot>();
    // Set before the next frame runs, so the bot's first update already sees its mode.
    bot->mode = mode;
    bot->headShots = headShots;
    return *bot;
}

bool HuntWorld::PlayScript(const std::filesystem::path& file, std::ostream& out, std::string* whyNot) {
    Result<std::vector<ScriptCommand>> commands = LoadScript(file);
    if (!commands) {
        *whyNot = commands.ErrorMessage();
        return false;
    }
    ScriptRunner runner(std::move(commands.Value()), file.string(), engine, *store, *scriptedInput, out);
    while (runner.BeforeFrame()) Step(kFrameSeconds);
    if (runner.Failure()) *whyNot = *runner.Failure();
    // The runner stops both at the end of the script and at a failure, so the failure is what
    // tells the two apart.
    return !runner.Failure();
}

GameObject& HuntWorld::Named(const std::string& name) {
    // The search includes inactive objects, because tests also use this to check that a panel is
    // hidden.
    GameObject* object = engine.Find(name, true);
    EXPECT_NE(object, nullptr) << "no \"" << name << "\" in " << SceneName();
    return *object;
}

bool HuntWorld::ClickNamed(const std::string& name, std::string* whyNot) {
    GameObject* object = engine.Find(name, true);
    // A missing object is reported to the caller here, while Named records a test failure itself.
    if (!object) {
        *whyNot = "no \"" + name + "\" in " + SceneName();
        return false;
    }
    return Click(*object, whyNot);
}

void HuntWorld::AddAdsAndAnalytics(const std::filesystem::path& eventsFile) {
    LocalAdNetworkConfig config;
    config.fill = 1;
    // Equal limits make the delay the same 0.2 s for each ad, and the fixed seed keeps any other
    // random choice the same from run to run.
    config.latencyMinSeconds = config.latencyMaxSeconds = 0.2;
    config.seed = 7;
    Result<std::vector<HouseCreative>> creatives = LoadHouseCreatives(content);
    // A fatal assertion leaves just this function, so callers must check for it before they use
    // `ads` or `analytics`.
    ASSERT_TRUE(creatives) << creatives.ErrorMessage();
    auto network = std::make_unique<LocalAdNetwork>(engine, config, std::move(creatives.Value()));
    engine.GetSystem<UiSystem>()->AddOverlay(*network);
    ads = &engine.AddSystem(std::move(network));
    LocalAnalyticsDef def;
    def.file = eventsFile;
    // Unlike the ad network, the analytics service belongs to the world, and GameServices gets a
    // plain pointer to it.
    analytics = std::make_unique<LocalAnalyticsService>(std::move(def), engine);
    engine.AddSystem(
        std::make_unique<GameServices>(ads, analytics.get(), AdConfigurationFrom(kNoSettingsFile), &utcClock));
    const Template* broker = content.FindTemplate("ad_broker");
    ASSERT_NE(broker, nullptr);
    engine.Instantiate(*broker, Vec3{}, glm::identity<Quat>());
}

bool HuntWorld::WatchNextAd(double maxSeconds, std::string* whyNot) {
    // Needs AddAdsAndAnalytics first, which sets `ads`. The order is to wait for the ad, let it
    // run to its end and then close it.
    if (!StepUntil([&] { return ads->IsShowingFullScreen(); }, maxSeconds)) {
        *whyNot = "no full-screen ad showed";
        return false;
    }
    if (!StepUntil([&] { return ads->SecondsUntilShownAdEnds() <= 0; }, 10)) {
        *whyNot = "the shown ad never ended";
        return false;
    }
    return ads->CloseShownAd(whyNot);
}

GameManager& HuntWorld::Mission() const {
    GameManager* mission = GameManager::instance.Get();
    EXPECT_NE(mission, nullptr);
    return *mission;
}

GameManagerRunner& HuntWorld::Runner() const {
    GameManagerRunner* mission = GameManagerRunner::Instance.Get();
    EXPECT_NE(mission, nullptr);
    return *mission;
}

bool HuntWorld::Shown(const Ref<GameObject>& object) {
    const GameObject* shown = object.Get();
    // An empty reference counts as hidden, and so does an object whose parent is inactive.
    return shown && shown->ActiveInHierarchy();
}

}  // namespace tusk::test
