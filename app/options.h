// Command-line options of the tuskmoor executable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tusk {

// A value given with --set: an integer when it parses as one, else a string.
using StoreValue = std::variant<int, std::string>;

struct Options {
    bool headless = false;
    int fps = 60;
    std::optional<std::string> scene;
    std::vector<std::pair<std::string, StoreValue>> storeWrites;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<int> frames;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path contentDir;
    bool checkContent = false;
    // --analytics-report [FILE]: an empty path stands for the game's own events file.
    std::optional<std::filesystem::path> analyticsReport;
    bool stats = false;
    bool fullscreen = false;
    // The connectivity gate stays open without a network (the settings file can say so too).
    bool offlineOk = false;
    int width = 1280;
    int height = 720;
    // The local ad network's settings as --ads gave them ("fill=0.5,latency=2,offline"), checked;
    // they apply over the settings file's "ads" section.
    std::string ads;
    // --utc-now: the calendar clock starts at this instant (seconds since the epoch) and runs with the
    // game loop's clock from there; without it a window reads the system's date.
    std::optional<double> utcNowSeconds;
    // --record FILE: the run is written to FILE as it plays (app/recording.h).
    std::optional<std::filesystem::path> record;
    // --replay FILE: plays a recording back, headless unless --window, and prints its digest.
    std::optional<std::filesystem::path> replay;
    bool window = false;
    // The flags as given, for the recording's header.
    std::vector<std::string> arguments;
};

struct ParsedOptions {
    std::optional<Options> options;  // empty: exit with `exitCode` (help, or bad flags)
    int exitCode = 0;
};

// Parses argv; on a bad or unknown flag prints a clear message and asks for exit code 2.
ParsedOptions ParseOptions(int argc, char** argv);

// "KEY=VALUE" -> key and value; nullopt when there is no '=' or the key is empty.
std::optional<std::pair<std::string, StoreValue>> ParseStoreWrite(const std::string& text);

}  // namespace tusk
