// Command-line options, on CLI11.
#include "app/options.h"

#include <charconv>
#include <iostream>

#include <CLI/CLI.hpp>

#include "services/ads/local_ad_network_config.h"
#include "services/clock/utc_calendar.h"

namespace tusk {

// Turns the command line into an Options value, or into just an exit code. CLI11 fills Options
// fields and plain locals; after the parse, ParseOptions checks what the option declarations leave
// open (store writes, window size, ad settings, the UTC start, flags that need or exclude each
// other) and copies the remaining values over. The checks run in sequence and the first failure
// ends them. ParseStoreWrite splits one --set text at its first '=', so a=b=c gives key a and
// value b=c.
std::optional<std::pair<std::string, StoreValue>> ParseStoreWrite(const std::string& text) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return std::nullopt;
    std::string key = text.substr(0, equals);
    std::string value = text.substr(equals + 1);
    int number = 0;
    const char* end = value.data() + value.size();
    // The number has to span the whole value: 10 becomes the integer 10, while 1.5, 10x and a
    // number too large for int stay strings.
    auto [rest, error] = std::from_chars(value.data(), end, number);
    if (!value.empty() && error == std::errc() && rest == end) return std::pair{key, StoreValue(number)};
    return std::pair{key, StoreValue(std::move(value))};
}

ParsedOptions ParseOptions(int argc, char** argv) {
    Options options;
    // Build-time default, which --content replaces further down.
    options.contentDir = TUSK_CONTENT_DIR;
    std::vector<std::string> sets;
    std::string size;
    // Filled as plain strings and copied into Options after the parse, so one left out, or given
    // as empty text, keeps its Options default.
    std::string script, screenshot, dataDir, contentDir;

    CLI::App app{"Tuskmoor: a first-person hunting and shooting game"};
    app.add_flag("--headless", options.headless, "Run without a window at a fixed frame duration");
    app.add_option("--fps", options.fps, "Frames per second of a headless run")->check(CLI::Range(1, 1000));
    app.add_option("--scene", options.scene, "Start in this scene");
    app.add_option("--set", sets, "Write KEY=VALUE to the progress store before start (repeatable)");
    app.add_option("--script", script, "Run an automation script")->check(CLI::ExistingFile);
    app.add_option("--screenshot", screenshot, "Write the frame after --frames frames to this PNG and exit");
    app.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--data-dir", dataDir, "Folder of the progress store");
    app.add_option("--content", contentDir, "Content folder")->check(CLI::ExistingDirectory);
    app.add_flag("--check-content", options.checkContent, "Check every content file and exit");
    std::string analyticsReport;
    // The value may be left out, and then the string stays empty; count() further down tells a
    // bare flag from an absent one.
    CLI::Option* report = app.add_option("--analytics-report", analyticsReport,
                                         "Print a summary of an analytics events file (default: the game's) and exit")
                              ->expected(0, 1);
    app.add_flag("--stats", options.stats, "Print the start scene's load time, the frame work time apart from waiting, and the missed frames at exit");
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
    app.add_flag("--offline-ok", options.offlineOk, "Play on when the machine has no network");
    app.add_option("--size", size, "Window size, WxH");
    app.add_option("--ads", options.ads, "Ad network settings, e.g. fill=0.5,latency=2,offline");
    std::string utcNow;
    app.add_option("--utc-now", utcNow, "Start the date the game sees at this UTC time, e.g. 2026-12-25T23:59:50Z");

    std::string record, replay;
    app.add_option("--record", record, "Record the run to this file");
    app.add_option("--replay", replay, "Play a recording back and print its digest")->check(CLI::ExistingFile);
    app.add_flag("--window", options.window, "With --replay: play it back in the window");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so it has to be caught first; exit() prints the
        // help and returns 0.
        return {std::nullopt, app.exit(e)};
    } catch (const CLI::ParseError& e) {
        std::cerr << "tuskmoor: " << e.what() << "\nRun tuskmoor --help to see the options.\n";
        return {std::nullopt, 2};
    }

    auto fail = [](const std::string& message) {
        std::cerr << "tuskmoor: " << message << "\n";
        return ParsedOptions{std::nullopt, 2};
    };
    for (const std::string& set : sets) {
        auto write = ParseStoreWrite(set);
        if (!write) return fail("--set expects KEY=VALUE, got \"" + set + "\"");
        options.storeWrites.push_back(std::move(*write));
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        char extra = 0;
        // Exactly two conversions must succeed: 1280x720 gives 2, 1280 gives 1, and 1280x720p
        // gives 3 because %c picks up the p.
        if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 320 || h < 240 || w > 16384 || h > 16384)
            return fail("--size expects WxH of at least 320x240, like 1280x720, got \"" + size + "\"");
        options.width = w;
        options.height = h;
    }
    // The settings go into a throwaway config just to be checked here; options.ads itself travels
    // on as text.
    LocalAdNetworkConfig adConfig;
    if (Result<void> ads = ApplyAdSettings(adConfig, options.ads); !ads) return fail("--ads: " + ads.ErrorMessage());
    if (!utcNow.empty()) {
        options.utcNowSeconds = ParseUtcInstant(utcNow);
        if (!options.utcNowSeconds) return fail("--utc-now expects yyyy-MM-ddTHH:MM:SSZ, got \"" + utcNow + "\"");
    }
    if (!script.empty()) options.script = script;
    if (!screenshot.empty()) options.screenshot = screenshot;
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!contentDir.empty()) options.contentDir = contentDir;
    if (report->count() > 0) options.analyticsReport = analyticsReport;
    if (!record.empty()) options.record = record;
    if (!replay.empty()) options.replay = replay;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i) options.arguments.emplace_back(argv[i]);
    // These rules test the optionals, so they have to come after the strings above have been
    // copied over.
    if (options.window && !options.replay) return fail("--window goes with --replay FILE");
    if (options.record && options.replay) return fail("--record and --replay cannot go together");
    if (options.screenshot && !options.frames) return fail("--screenshot needs --frames N");
    if (options.screenshot && options.headless) return fail("--screenshot needs a window; leave out --headless");
    return {options, 0};
}

}  // namespace tusk
