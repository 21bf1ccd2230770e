// Recording: what a recorded run holds — how it started, every frame's clock and input, the checks taken
// each second of play and the final digest — and its file format.
//
// The file is "TUSKREC" and a format byte, then chunks: a kind byte, the payload's length (4 bytes), the
// payload, and a CRC-32 of kind and payload. One header chunk, then one chunk per second of play (its
// frames and the check after the last of them), then the end chunk (the last frames and the digest).
// A recording cut short has no end chunk; a damaged one fails its checksum. Both are refused by name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/core/result.h"

namespace tusk {

// A stored progress value, as the progress store holds it: an int or a string.
using StoredValue = std::variant<int, std::string>;
using StoredEntry = std::pair<std::string, StoredValue>;

// How the run started: enough to build the same game again.
struct RecordingHeader {
    std::string version;
    uint64_t contentHash = 0;
    std::vector<std::string> startFlags;  // as given, for the reader of a bug report
    std::string scene;
    bool headless = false;
    int fps = 60;
    std::string ads;  // --ads
    bool offlineOk = false;
    int width = 1280, height = 720;
    uint32_t adSeed = 0;             // the ad network's seed, from the settings file or --ads
    double utcStartSeconds = 0;      // the date the game saw at start
    double clockStartSeconds = 0;    // the loop's clock when the engine was made
    std::string settingsText;        // the settings file as it was ("" when there was none)
    std::vector<StoredEntry> progress;  // the store after --set, as the game found it
};

// A script's doing between frames: the game speed, the hunting bot, an ad's close button, the network
// switched off or on, the rating dialog's "not now".
struct ScriptAction {
    enum class Kind { Speed, Bot, AdClose, Network, ReviewNotNow } kind = Kind::Speed;
    std::string text;  // the bot's mode; "off" or "on" for the network
    double number = 0;  // the speed
    bool flag = false;  // the bot aims at heads
    bool operator==(const ScriptAction&) const = default;
};

// A click on a named button or toggle, as automation makes it in the input phase.
struct UiClick {
    std::string objectName;
};

using FrameInput = std::variant<InputEvent, UiClick>;

struct RecordedFrame {
    double clockSeconds = 0;       // the loop's clock for this frame: the real frame duration follows
    float gameDeltaSeconds = 0;    // what the frame's game clock advanced (checked on replay)
    std::vector<ScriptAction> beforeFrame;
    std::vector<FrameInput> input;  // in the order it reached the game
    std::vector<std::string> adDecisions;
};

// The state after a frame, kept each second of play: what changed since the last check, and hashes.
struct StateCheck {
    uint64_t frame = 0;                       // the frame it follows, counted from 0
    std::vector<StoredEntry> changedProgress;  // keys whose value changed since the last check
    std::vector<std::string> newEvents;       // analytics events logged since the last check
    uint64_t transformsHash = 0;
    std::vector<uint16_t> rootHashes;         // one per root object, survivors first, in scene order
};

struct RunDigest {
    uint64_t frames = 0;
    std::vector<StoredEntry> progress;
    std::vector<std::string> events;
    uint64_t transformsHash = 0;
    bool operator==(const RunDigest&) const = default;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    std::vector<StateCheck> checks;
    RunDigest digest;
};

// Writes a recording as the run goes: the header at once, then a chunk each second, flushed, so a run
// that crashes still leaves every whole second it played.
class RecordingFile {
public:
    static Result<RecordingFile> Create(const std::filesystem::path& path, const RecordingHeader& header);

    Result<void> AddSecond(const std::vector<RecordedFrame>& frames, const StateCheck& check);
    Result<void> Finish(const std::vector<RecordedFrame>& frames, const RunDigest& digest);
    size_t BytesWritten() const { return written; }

    // The frames' part of the encoding alone, carried on from one chunk to the next.
    struct FrameCoder {
        double clock = 0, step = 0;
        float gameDelta = 0;
    };

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    RecordingFile(std::filesystem::path path, std::FILE* file, double clockStart)
        : path(std::move(path)), file(file), coder{clockStart, 0, 0} {}
    Result<void> WriteChunk(char kind, const std::string& payload);

    std::filesystem::path path;
    std::unique_ptr<std::FILE, Closer> file;
    FrameCoder coder;
    size_t written = 0;
};

// The whole recording, or a message that says what is wrong with the file (unreadable, not a recording,
// truncated, damaged) and where.
Result<Recording> ReadRecording(const std::filesystem::path& path);

// The same, from bytes already read (`name` for messages).
Result<Recording> ParseRecording(std::string_view bytes, const std::string& name);

}  // namespace tusk
