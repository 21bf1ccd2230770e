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
    if (configured) configured = ApplyAdSettings(config, options.ads);
    if (!configured) {
        std::cerr << "tuskmoor: " << configured.ErrorMessage() << "\n";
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

}  // namespace

int RunGame(const Options& options) {
    const GamePaths paths = DefaultGamePaths();
    if (options.analyticsReport) {
        const std::filesystem::path file =
            options.analyticsReport->empty() ? AnalyticsEventsFile(paths) : *options.analyticsReport;
        return PrintAnalyticsReport(file, std::cout, std::cerr);
    }
    log::OpenFile(paths.state);

    ComponentRegistry registry;
    RegisterAllComponents(registry);
    ContentLibrary content(registry);
    if (Result<void> loaded = content.Load(options.contentDir); !loaded) {
        std::cerr << "tuskmoor: the content folder " << options.contentDir << " cannot be read: "
                  << loaded.ErrorMessage() << "\n";
        return 1;
    }
    if (options.checkContent) return CheckContent(content, options.contentDir, std::cout, std::cerr);
    for (const std::string& problem : content.LoadErrors()) log::Write(problem);

    const std::filesystem::path dataDir = options.dataDir.value_or(paths.data);
    std::string whyNot;
    std::optional<DataFolderLock> lock = DataFolderLock::Acquire(dataDir, &whyNot);
    if (!lock) {
        std::cerr << "tuskmoor: " << whyNot << "\n";
        return 3;
    }
    ManualClock headlessClock;
    MonotonicClock realClock;
    Clock& clock = options.headless ? static_cast<Clock&>(headlessClock) : realClock;
    // The date the game sees: the system's, unless --utc-now fixes a start or the run is headless;
    // then it runs with the loop's clock, so simulated seconds move the date as they move everything.
    SystemUtcClock systemUtcClock;
    std::optional<AnchoredUtcClock> anchoredUtcClock;
    if (options.utcNowSeconds || options.headless)
        anchoredUtcClock.emplace(options.utcNowSeconds.value_or(systemUtcClock.NowUtcSeconds()), clock);
    const UtcClock& utcClock = anchoredUtcClock ? static_cast<const UtcClock&>(*anchoredUtcClock) : systemUtcClock;
    DesktopDevice device;  // before the engine: the review dialog's system opens its links to the end
    Engine engine(clock);  // after the clocks: its systems read them to the end

    Result<std::unique_ptr<AudioSystem>> audio = AudioSystem::Create(options.contentDir / "sounds", options.headless);
    if (!audio) {
        std::cerr << "tuskmoor: " << audio.ErrorMessage() << "\n";
        return 1;
    }
    engine.AddSystem(std::move(audio.Value()));
    ProgressStore* store = &engine.AddSystem(ProgressStore::Open(dataDir));
    ApplyStoreWrites(options, *store);
    const std::filesystem::path settingsFile = paths.config / "settings.json";
    PlayerSettings& playerSettings = engine.AddSystem(std::make_unique<PlayerSettings>(settingsFile));

    // The window comes first: its events are the input every later system reads.
    SdlPlatform* platform = nullptr;
    if (!options.headless) {
        WindowOptions window;
        window.size = {options.width, options.height};
        window.fullscreen = options.fullscreen || playerSettings.Choices().display.fullscreen;
        Result<std::unique_ptr<SdlPlatform>> created = SdlPlatform::Create(engine, window);
        if (!created) {
            std::cerr << "tuskmoor: " << created.ErrorMessage() << "\n";
            return 1;
        }
        platform = &engine.AddSystem(std::move(created.Value()));
    }

    std::unique_ptr<ScriptRunner> script;
    ScriptedInput& scriptedInput = engine.AddSystem(std::make_unique<ScriptedInput>());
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
    // Made after the engine it posts to, so it is gone before the engine is.
    const std::unique_ptr<LocalAnalyticsService> analytics = CreateLocalAnalytics(paths, engine);
    Result<DeviceServices> deviceServices = AddDesktopDevice(engine, ui, content, options, device);
    if (!deviceServices) {
        std::cerr << "tuskmoor: " << deviceServices.ErrorMessage() << "\n";
        return 1;
    }
    engine.AddSystem(std::make_unique<GameServices>(ads, analytics.get(), AdConfigurationFrom(settingsFile), &utcClock,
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
    FollowPlayerSettings(playerSettings, {engine.GetSystem<AudioSystem>(), platform, renderer, analytics.get()});

    content.RegisterScenes(engine);
    // The scene asked for, else the first of the build.
    const std::optional<std::string> start = options.scene ? options.scene : engine.FirstSceneInBuild();
    if (!start) {
        std::cerr << "tuskmoor: no scene in " << options.contentDir << " has a build index; name one with --scene\n";
        return 1;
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
        if (options.frames && frame >= *options.frames) break;
        if (script && !script->BeforeFrame()) break;
        if (options.headless) headlessClock.Set(static_cast<double>(frame + 1) / options.fps);
        const Stopwatch::time_point frameBegin = Stopwatch::now();
        // Read before the frame: a scene that changes the rate does so for the frames after it.
        const int framesPerSecond = engine.time.targetFrameRate;
        engine.Frame();
        if (options.stats) {
            const double waitMilliseconds = platform ? platform->LastWaitSeconds() * 1000 : 0;
            stats.AddFrame(millisecondsSince(frameBegin), waitMilliseconds,
                           framesPerSecond > 0 ? 1000.0 / framesPerSecond : 0);
        }
    }
    if (options.stats) stats.Print(std::cout);
    if (script && script->Failure()) {
        std::cerr << "tuskmoor: " << *script->Failure() << "\n";
        return 1;
    }
    if (options.screenshot && renderer) {
        if (Result<void> saved = renderer->SaveScreenshot(*options.screenshot); !saved) {
            std::cerr << "tuskmoor: the screenshot was not written: " << saved.ErrorMessage() << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace tusk
