// The game put together. Order matters: log, content, the data-folder lock, the store, then the engine.
#include "app/game_app.h"

#include <chrono>
#include <iostream>
#include <memory>

#include "app/ad_settings.h"
#include "app/analytics_setup.h"
#include "app/component_types.h"
#include "app/content_check.h"
#include "app/device_setup.h"
#include "app/frame_stats.h"
#include "app/paths.h"
#include "app/recorded_run.h"
#include "app/run_recorder.h"
#include "app/run_replayer.h"
#include "app/run_state.h"
#include "app/content_hash.h"
#include "app/script_runner.h"
#include "app/settings_effects.h"
#include "app/terrain_nav_source.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/core/engine.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/renderer.h"
#include "engine/store/data_folder_lock.h"
#include "engine/store/progress_store.h"
#include "engine/ui/ui_system.h"
#include "kit/settings/player_settings.h"
#include "services/ads/house_creative.h"
#include "services/ads/local_ad_network.h"
#include "services/clock/utc_clock.h"

namespace tusk {
namespace {

// Turns the parsed options into one run of the game and an exit code. RunGame chooses between the
// analytics report, a replay and a live run; RunWorld then builds the clocks, the engine and its
// systems and drives the frame loop. The engine owns the systems, while locals keep plain pointers
// to those that later steps need. In a recorded or replayed run, a recorder or replayer is called
// around each frame and is told of the ad network's decisions.
void ApplyStoreWrites(const Options& options, ProgressStore& store) {
    for (const auto& [key, value] : options.storeWrites) {
        if (const int* number = std::get_if<int>(&value)) store.SetInt(key, *number);
        else store.SetString(key, std::get<std::string>(value));
    }
}

// The local ad network, set by the settings file's "ads" section and then by --ads, drawn over the UI.
// nullptr after a message, with the exit code in `exitCode`.
LocalAdNetwork* AddAdNetwork(Engine& engine, UiSystem& ui, const ContentLibrary& content, const Options& options,
                             const std::filesystem::path& settingsFile, int& exitCode) {
    LocalAdNetworkConfig config;
    Result<void> configured = ApplyAdSettingsFile(settingsFile, config);
    // Runs only when the file's settings were accepted, so the first error is the one reported.
    if (configured) configured = ApplyAdSettings(config, options.ads);
    if (!configured) {
        std::cerr << "tuskmoor: " << configured.ErrorMessage() << "\n";
        // 2 stands for ad settings that were refused; content that fails to load below gives 1.
        exitCode = 2;
        return nullptr;
    }
    Result<std::vector<HouseCreative>> creatives = LoadHouseCreatives(content);
    if (!creatives) {
        std::cerr << "tuskmoor: " << creatives.ErrorMessage() << "\n";
        exitCode = 1;
        return nullptr;
    }
    auto network = std::make_unique<LocalAdNetwork>(engine, config, std::move(creatives.Value()));
    ui.AddOverlay(*network);
    return &engine.AddSystem(std::move(network));
}

// The progress store: the player's, or for a replay one in memory holding what the recorded run found.
std::unique_ptr<ProgressStore> OpenStore(const std::filesystem::path& dataDir, const Recording* replay) {
    if (!replay) return ProgressStore::Open(dataDir);
    std::unique_ptr<ProgressStore> store = ProgressStore::InMemory();
    // Each entry goes back in as the int or string it was; MakeHeader took them from the recorded
    // run's store.
    for (const auto& [key, value] : replay->header.progress) {
        if (const int* number = std::get_if<int>(&value)) store->SetInt(key, *number);
        else store->SetString(key, std::get<std::string>(value));
    }
    return store;
}

// Captures the state a replay has to start from. Progress, screen size and ad seed are read as
// they stand at the call, so it belongs after the store writes and the set-up of the systems, and
// before the start scene opens and can change any of them.
RecordingHeader MakeHeader(const Options& options, const std::string& scene, const Engine& engine,
                           const ProgressStore& store, const LocalAdNetwork& ads, double utcStart, double clockStart,
                           const std::filesystem::path& settingsFile) {
    RecordingHeader header;
    header.version = GameVersion();
    header.contentHash = HashContentFolder(options.contentDir);
    header.startFlags = options.arguments;
    header.scene = scene;
    header.headless = options.headless;
    header.fps = options.fps;
    header.ads = options.ads;
    header.offlineOk = options.offlineOk;
    header.width = engine.screen.width;
    header.height = engine.screen.height;
    header.adSeed = ads.Seed();
    header.utcStartSeconds = utcStart;
    header.clockStartSeconds = clockStart;
    header.settingsText = SettingsTextForRecording(settingsFile);
    header.progress = store.Entries();
    return header;
}

// The end of a replay: its digest printed, and 0 when it is the recorded one.
// A replay cut short by --frames (to look at one moment of it) ends there without a digest.
int FinishReplay(const RunReplayer& replayer, const Recording& recording, bool framesCapped, std::ostream& out,
                 std::ostream& err) {
    // The cap is tested first because it makes an early end a success: 200 frames played of 600
    // under --frames returns 0, while the same stop without it falls to the next check and returns
    // 1. A cap at or beyond the recording's length lets all frames play, so the digest is still
    // compared.
    if (framesCapped && replayer.FramesPlayed() < recording.frames.size()) {
        out << "replay: stopped at frame " << replayer.FramesPlayed() << " of " << recording.frames.size() << "\n";
        return 0;
    }
    if (replayer.FramesPlayed() < recording.frames.size()) {
        err << "tuskmoor: the replay was stopped at frame " << replayer.FramesPlayed() << " of "
            << recording.frames.size() << "\n";
        return 1;
    }
    PrintDigest(replayer.Digest(), out);
    if (std::optional<std::string> differs = replayer.DigestDifference()) {
        err << "tuskmoor: the replay ended on another digest: " << *differs << "\n";
        return 1;
    }
    out << "replay: the digest matches the recording\n";
    return 0;
}

// One run of the game; `replay` set plays that recording back instead of taking input.
int RunWorld(const Options& options, const Recording* replay);

}  // namespace

int RunGame(const Options& given) {
    const GamePaths paths = DefaultGamePaths();
    // Handled before anything else, so a report opens no log, content or store.
    if (given.analyticsReport) {
        // An empty path stands for the game's own events file.
        const std::filesystem::path file =
            given.analyticsReport->empty() ? AnalyticsEventsFile(paths) : *given.analyticsReport;
        return PrintAnalyticsReport(file, std::cout, std::cerr);
    }
    if (!given.replay) {
        // A copy, so that a recording path can be filled in. A path given by the caller wins, and
        // a content check is not recorded.
        Options options = given;
        if (!options.record && !options.checkContent)
            options.record = EveryRunRecording(paths.config / "settings.json", paths.state / "replays");
        return RunWorld(options, nullptr);
    }
    Result<Recording> recording = LoadRecordingFor(*given.replay, given.contentDir);
    if (!recording) {
        std::cerr << "tuskmoor: " << recording.ErrorMessage() << "\n";
        return 2;
    }
    // RunWorld keeps only a pointer to the recording, which this local holds alive until the call
    // returns.
    return RunWorld(ReplayOptions(recording.Value().header, given), &recording.Value());
}

namespace {

// Builds, runs and takes down one game. Locals are destroyed in reverse order, also on the early
// returns, so whatever another object refers to has to be declared before it. A failed set-up step
// prints its reason and returns a non-zero code: 3 for the data-folder lock, the ad network's own
// code for its set-up, 1 for the others.
int RunWorld(const Options& options, const Recording* replay) {
    const GamePaths paths = DefaultGamePaths();
    // Opened first, so the problems found while loading content have a log to go to.
    log::OpenFile(paths.state);

    ComponentRegistry registry;
    RegisterAllComponents(registry);
    ContentLibrary content(registry);
    if (Result<void> loaded = content.Load(options.contentDir); !loaded) {
        std::cerr << "tuskmoor: the content folder " << options.contentDir << " cannot be read: "
                  << loaded.ErrorMessage() << "\n";
        return 1;
    }
    // Leaves before the lock, the store and the window, so a check does not need the data folder.
    if (options.checkContent) return CheckContent(content, options.contentDir, std::cout, std::cerr);
    // These problems did not make the load fail; they are logged and the run goes on.
    for (const std::string& problem : content.LoadErrors()) log::Write(problem);

    // A replay touches none of the player's files: its store lives in memory, its settings in a
    // temporary folder.
    const std::filesystem::path dataDir = options.dataDir.value_or(paths.data);
    // Declared before the engine, so the lock is let go only after the engine and the store it
    // owns are gone. It stays empty in a replay.
    std::optional<DataFolderLock> lock;
    if (!replay) {
        std::string whyNot;
        lock = DataFolderLock::Acquire(dataDir, &whyNot);
        if (!lock) {
            std::cerr << "tuskmoor: " << whyNot << "\n";
            return 3;
        }
    }
    // Has to live as long as the run, since the player settings and both ad readers are given its
    // path.
    std::optional<ReplaySettingsFile> replaySettings;
    if (replay) replaySettings.emplace(replay->header.settingsText);
    const std::filesystem::path settingsFile = replay ? replaySettings->Path() : paths.config / "settings.json";

    // The loop's clock. A recorded or replayed run reads it once per frame, from the real clock or the
    // recording, so that every reader within the frame sees the same instant.
    const bool recorded = options.record || replay;
    ManualClock frameClock;
    MonotonicClock realClock;
    if (replay) frameClock.Set(replay->header.clockStartSeconds);
    else if (options.record && !options.headless) frameClock.Set(realClock.NowSeconds());
    const double clockStart = frameClock.NowSeconds();
    Clock& clock = options.headless || recorded ? static_cast<Clock&>(frameClock) : realClock;
    // The date the game sees: the system's, unless --utc-now fixes a start or the run is headless or
    // recorded; then it runs with the loop's clock, so simulated seconds move the date as they move everything.
    SystemUtcClock systemUtcClock;
    std::optional<AnchoredUtcClock> anchoredUtcClock;
    // Read once, so that the anchored clock and the recording's header hold the same instant.
    const double utcStart = options.utcNowSeconds.value_or(systemUtcClock.NowUtcSeconds());
    if (options.utcNowSeconds || options.headless || recorded) anchoredUtcClock.emplace(utcStart, clock);
    const UtcClock& utcClock = anchoredUtcClock ? static_cast<const UtcClock&>(*anchoredUtcClock) : systemUtcClock;
    DesktopDevice device;  // before the engine: the review dialog's system opens its links to the end
    Engine engine(clock);  // after the clocks: its systems read them to the end
    // Set before any system is added, so that a system reading the size while it is built finds
    // the recorded one.
    if (replay) engine.screen = {replay->header.width, replay->header.height};

    Result<std::unique_ptr<AudioSystem>> audio = AudioSystem::Create(options.contentDir / "sounds", options.headless);
    if (!audio) {
        std::cerr << "tuskmoor: " << audio.ErrorMessage() << "\n";
        return 1;
    }
    engine.AddSystem(std::move(audio.Value()));
    ProgressStore* store = &engine.AddSystem(OpenStore(dataDir, replay));
    // Done before later systems can read the store, and before MakeHeader copies it, so a
    // recording's progress includes these writes.
    ApplyStoreWrites(options, *store);
    PlayerSettings& playerSettings = engine.AddSystem(std::make_unique<PlayerSettings>(settingsFile));

    // The window comes first: its events are the input every later system reads.
    SdlPlatform* platform = nullptr;
    if (!options.headless) {
        WindowOptions window;
        window.size = {options.width, options.height};
        // Either one is enough: the option can turn fullscreen on, but cannot turn off the
        // player's own choice.
        window.fullscreen = options.fullscreen || playerSettings.Choices().display.fullscreen;
        Result<std::unique_ptr<SdlPlatform>> created = SdlPlatform::Create(engine, window);
        if (!created) {
            std::cerr << "tuskmoor: " << created.ErrorMessage() << "\n";
            return 1;
        }
        platform = &engine.AddSystem(std::move(created.Value()));
        // A replay can have a window to watch, but live input must not mix with the recorded
        // input.
        if (replay) platform->IgnorePlayerInput();
    }

    std::unique_ptr<ScriptRunner> script;
    // Both input systems are added whether or not they are used, so their place among the systems
    // is the same in plain, scripted and replayed runs.
    ScriptedInput& scriptedInput = engine.AddSystem(std::make_unique<ScriptedInput>());
    ReplayInput& replayInput = engine.AddSystem(std::make_unique<ReplayInput>());
    if (options.script) {
        Result<std::vector<ScriptCommand>> commands = LoadScript(*options.script);
        if (!commands) {
            std::cerr << "tuskmoor: " << commands.ErrorMessage() << "\n";
            return 1;
        }
        script = std::make_unique<ScriptRunner>(std::move(commands.Value()), options.script->string(), engine, *store,
                                                scriptedInput, std::cout);
    }
    UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>(engine));
    int adsExitCode = 0;
    LocalAdNetwork* ads = AddAdNetwork(engine, ui, content, options, settingsFile, adsExitCode);
    if (!ads) return adsExitCode;
    // Made after the engine it posts to, so it is gone before the engine is. A replay keeps its events
    // to itself.
    const std::unique_ptr<LocalAnalyticsService> analytics = replay ? nullptr : CreateLocalAnalytics(paths, engine);
    // Wraps a null pointer in a replay. GameServices and RunState get the wrapper either way, so
    // neither needs a case for replays.
    EventLogAnalytics eventLog(analytics.get());
    Result<DeviceServices> deviceServices = AddDesktopDevice(engine, ui, content, options, device);
    if (!deviceServices) {
        std::cerr << "tuskmoor: " << deviceServices.ErrorMessage() << "\n";
        return 1;
    }
    engine.AddSystem(std::make_unique<GameServices>(ads, &eventLog, AdConfigurationFrom(settingsFile), &utcClock,
                                                    std::move(deviceServices.Value())));
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<NavSystem>(paths.cache / "navmesh")).AddGeometrySource(AddTerrainTriangles);
    engine.AddSystem(std::make_unique<AnimationSystem>());
    Renderer* renderer = nullptr;
    if (platform) {
        Result<std::unique_ptr<Renderer>> created = Renderer::Create(engine, *platform, {.finishBeforePresent = options.stats});
        if (!created) {
            std::cerr << "tuskmoor: " << created.ErrorMessage() << "\n";
            return 1;
        }
        renderer = &engine.AddSystem(std::move(created.Value()));  // last: it draws what the frame made
    }
    // Platform and renderer are null in a headless run, and analytics is null in a replay.
    FollowPlayerSettings(playerSettings, {engine.GetSystem<AudioSystem>(), platform, renderer, analytics.get()});

    content.RegisterScenes(engine);
    // The scene asked for, else the first of the build.
    const std::optional<std::string> start = options.scene ? options.scene : engine.FirstSceneInBuild();
    if (!start) {
        std::cerr << "tuskmoor: no scene in " << options.contentDir << " has a build index; name one with --scene\n";
        return 1;
    }

    RunState state(engine, *store, eventLog);
    std::unique_ptr<RunRecorder> recorder;
    std::unique_ptr<RunReplayer> replayer;
    if (options.record) {
        Result<RecordingFile> file = RecordingFile::Create(
            *options.record,
            MakeHeader(options, *start, engine, *store, *ads, utcStart, clockStart, settingsFile));
        if (!file) {
            std::cerr << "tuskmoor: " << file.ErrorMessage() << "\n";
            return 1;
        }
        recorder = std::make_unique<RunRecorder>(engine, std::move(file.Value()), state);
        // Connected before the scene opens, so that a decision made during loading reaches the
        // recorder too.
        ads->ObserveDecisions([&recorder](const std::string& decision) {
            if (recorder) recorder->AdDecided(decision);
        });
        if (script) script->RecordInto(*recorder);
    }
    if (replay) {
        replayer = std::make_unique<RunReplayer>(engine, *replay, replayInput, state);
        ads->ObserveDecisions([&replayer](const std::string& decision) {
            if (replayer) replayer->AdDecided(decision);
        });
    }

    using Stopwatch = std::chrono::steady_clock;
    auto millisecondsSince = [](Stopwatch::time_point begin) {
        return std::chrono::duration<double, std::milli>(Stopwatch::now() - begin).count();
    };
    FrameStats stats;
    const Stopwatch::time_point openBegin = Stopwatch::now();
    Result<void> opened = engine.OpenScene(*start);
    stats.SetSceneLoadMilliseconds(millisecondsSince(openBegin));
    if (!opened) {
        std::cerr << "tuskmoor: scene \"" << *start << "\" cannot be opened: " << opened.ErrorMessage() << "\n";
        return 1;
    }

    for (long long frame = 0; !engine.QuitRequested(); ++frame) {
        // Checked before the frame runs: a limit of 3 runs frames 0, 1 and 2, and a limit of 0
        // only opens the scene.
        if (options.frames && frame >= *options.frames) break;
        if (replayer) {
            // In a replay the replayer alone decides whether there is another frame and what time
            // it has; the real clock and the script are not asked.
            if (!replayer->BeforeFrame()) break;
            frameClock.Set(replayer->ClockSeconds());
        } else {
            // Comes before the script, which records into the same recorder, so its commands fall
            // within the frame they act on.
            if (recorder) recorder->StartFrame();
            if (script && !script->BeforeFrame()) break;
            // Worked out from the frame number, so rounding errors do not add up: at 60 fps frame
            // 0 is at 1/60 s and frame 59 at exactly 1 s.
            if (options.headless) frameClock.Set(static_cast<double>(frame + 1) / options.fps);
            else if (recorder) frameClock.Set(realClock.NowSeconds());
        }
        const Stopwatch::time_point frameBegin = Stopwatch::now();
        // Read before the frame: a scene that changes the rate does so for the frames after it.
        const int framesPerSecond = engine.time.targetFrameRate;
        engine.Frame();
        if (options.stats) {
            // Without a window nothing waits to present, so a headless frame counts as work in
            // full.
            const double waitMilliseconds = platform ? platform->LastWaitSeconds() * 1000 : 0;
            // A target of 60 gives a budget of about 16.7 ms; zero or less gives 0, which AddFrame
            // takes as no budget.
            stats.AddFrame(millisecondsSince(frameBegin), waitMilliseconds,
                           framesPerSecond > 0 ? 1000.0 / framesPerSecond : 0);
        }
        // Stores the time this frame was run with, read from the frame clock and not from the real
        // one, which has moved on.
        if (recorder) recorder->FrameRan(frameClock.NowSeconds());
        if (replayer) {
            // Stops at the first difference, since the frames after it would start from a state
            // that is already wrong.
            if (std::optional<std::string> diverged = replayer->AfterFrame()) {
                std::cerr << "tuskmoor: " << *diverged << "\n";
                return 1;
            }
        }
    }
    if (options.stats) stats.Print(std::cout);
    // Comes before the script's failure is looked at, so a run whose script failed still gets its
    // recording finished.
    if (recorder && !recorder->Finish()) {
        std::cerr << "tuskmoor: the recording " << *options.record << " could not be written to the end\n";
        return 1;
    }
    // Returns before the screenshot, so a failed script leaves none.
    if (script && script->Failure()) {
        std::cerr << "tuskmoor: " << *script->Failure() << "\n";
        return 1;
    }
    // Taken after the loop, so it is asked of the renderer once the last frame has run; a headless
    // run has no renderer and skips it.
    if (options.screenshot && renderer) {
        if (Result<void> saved = renderer->SaveScreenshot(*options.screenshot); !saved) {
            std::cerr << "tuskmoor: the screenshot was not written: " << saved.ErrorMessage() << "\n";
            return 1;
        }
    }
    if (replayer) return FinishReplay(*replayer, *replay, options.frames.has_value(), std::cout, std::cerr);
    return 0;
}

}  // namespace
}  // namespace tusk
