// Record and replay end to end, with the game itself: fresh recordings of each mode replay to their
// digest; a recording missing one input event, or made with other content or another version, does not.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "app/recorded_run.h"
#include "app/recording.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string out, err;
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Writes `recording` as the game would have, a chunk per check.
void WriteRecording(const fs::path& file, const Recording& recording) {
    Result<RecordingFile> out = RecordingFile::Create(file, recording.header);
    ASSERT_TRUE(out) << out.ErrorMessage();
    size_t next = 0;
    for (const StateCheck& check : recording.checks) {
        const auto end = recording.frames.begin() + static_cast<long>(check.frame + 1);
        ASSERT_TRUE(out.Value().AddSecond({recording.frames.begin() + static_cast<long>(next), end}, check));
        next = check.frame + 1;
    }
    ASSERT_TRUE(out.Value().Finish({recording.frames.begin() + static_cast<long>(next), recording.frames.end()},
                                   recording.digest));
}

class ReplayTest : public ::testing::Test {
protected:
    // The game with its own data, state, cache and settings folders; stdout and stderr kept.
    GameRun Game(const std::vector<std::string>& arguments, bool window = false) {
        std::string command;
        // Under the sanitizers the window's GL driver, unloaded at exit, leaves blocks the leak checker
        // cannot name or suppress; the game's own leaks are still caught by the headless runs.
        if (window) command += "ASAN_OPTIONS=detect_leaks=0 ";
        for (const char* folder : {"DATA", "STATE", "CACHE", "CONFIG"})
            command += std::string("XDG_") + folder + "_HOME=" + Quote((home.Path() / folder).string()) + " ";
        command += Quote(TUSK_GAME);
        for (const std::string& argument : arguments) command += " " + Quote(argument);
        const fs::path out = home.Path() / "out.txt", err = home.Path() / "err.txt";
        command += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
    }

    // Records a run of `script` with these flags (headless unless `window`), and returns the file.
    fs::path Record(const std::vector<std::string>& flags, const std::string& script, bool window = false) {
        const fs::path scriptFile = home.Path() / "script.txt";
        std::ofstream(scriptFile) << script;
        const fs::path file = home.Path() / "run.rec";
        std::vector<std::string> arguments = {"--record", file.string(), "--script", scriptFile.string()};
        if (!window) arguments.push_back("--headless");
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        const GameRun run = Game(arguments, window);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return file;
    }

    test::TempDir home{"replay-test"};
};

struct ModeRun {
    const char* mode;
    std::vector<std::string> flags;
    const char* script;
    bool window = false;  // recorded in the window, on the real clock and the window's events
};

// Each mode, with the input its players give: clicks and keys, the bot's aim and shots, ads.
const ModeRun kModes[] = {
    {"menu with ads",
     {"--ads", "fill=1,latency=0.3,close=0"},
     "ad wait 600\nad close\nreview close\nseconds 1\nclick \"Free Coins Button\"\nad wait 300\nad watch\nseconds 1\n"},
    {"hunt",
     {"--scene", "GamePlay Main", "--set", "LevelSelected=0"},
     "seconds 9\nclick \"OK Button\"\nbot hunt\nseconds 6\npress Escape\nframes 20\n"},
    {"helicopter",
     {"--scene", "GamePlay Heli", "--set", "SelectedMode=2", "--set", "HeliLevelSelected=0"},
     "seconds 5\nclick \"OK Button\"\nbot heli\nseconds 6\n"},
    {"jeep",
     {"--ads", "fill=0", "--scene", "GamePlay Running", "--set", "SelectedMode=1", "--set", "JeepLevelSelected=0",
      "--set", "SelectedWeapon=1"},
     "seconds 7\nclick \"OK Button\"\nbot hunt\nseconds 8\n"},
    {"menu in the window", {"--scene", "MainMenu"}, "review close\nframes 30\nclick \"Hunting Mode Button\"\nframes 60\n", true},
};

TEST_F(ReplayTest, FreshRecording_ReplaysToItsDigest) {
    for (const ModeRun& mode : kModes) {
        SCOPED_TRACE(mode.mode);
        const fs::path file = Record(mode.flags, mode.script, mode.window);
        const GameRun replay = Game({"--replay", file.string()});
        EXPECT_EQ(replay.exitCode, 0) << replay.err;
        EXPECT_NE(replay.out.find("digest matches"), std::string::npos) << replay.out << replay.err;
        EXPECT_NE(replay.out.find("progress "), std::string::npos) << "the digest lists the stored progress";
    }
}

// The briefing's OK is left out: the mission never starts, and the first check after it says so.
TEST_F(ReplayTest, OneInputEventRemoved_DivergesNamingTheFrame) {
    const fs::path file = Record({"--scene", "GamePlay Main", "--set", "LevelSelected=0"},
                                 "seconds 9\nclick \"OK Button\"\nseconds 3\n");
    Result<Recording> recording = ReadRecording(file);
    ASSERT_TRUE(recording) << recording.ErrorMessage();
    size_t clickFrame = 0;
    for (size_t i = 0; i < recording.Value().frames.size(); ++i) {
        std::vector<FrameInput>& input = recording.Value().frames[i].input;
        if (input.size() == 1 && std::holds_alternative<UiClick>(input[0])) {
            input.clear();
            clickFrame = i;
        }
    }
    ASSERT_GT(clickFrame, 0u) << "the recording holds the click";
    const fs::path edited = home.Path() / "edited.rec";
    ASSERT_NO_FATAL_FAILURE(WriteRecording(edited, recording.Value()));

    const GameRun replay = Game({"--replay", edited.string()});
    EXPECT_EQ(replay.exitCode, 1);
    const size_t at = replay.err.find("diverged at frame ");
    ASSERT_NE(at, std::string::npos) << replay.err;
    const long frame = std::stol(replay.err.substr(at + 18));
    EXPECT_GE(frame, static_cast<long>(clickFrame));
    EXPECT_LE(frame, static_cast<long>(clickFrame) + 60) << "found at the first check after the missing click";
    EXPECT_EQ(replay.out.find("digest"), std::string::npos) << "no digest after a divergence";
}

TEST_F(ReplayTest, OtherContentOrVersion_IsRefused) {
    const fs::path file = Record({"--scene", "MainMenu"}, "frames 10\n");
    const fs::path content = home.Path() / "content";
    fs::copy(fs::path(TUSK_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    std::ofstream(content / "README.md", std::ios::app) << "\n";
    const GameRun otherContent = Game({"--replay", file.string(), "--content", content.string()});
    EXPECT_EQ(otherContent.exitCode, 2);
    EXPECT_NE(otherContent.err.find("was recorded with other content"), std::string::npos) << otherContent.err;

    Result<Recording> recording = ReadRecording(file);
    ASSERT_TRUE(recording) << recording.ErrorMessage();
    recording.Value().header.version = "0.0.1";
    const fs::path older = home.Path() / "older.rec";
    ASSERT_NO_FATAL_FAILURE(WriteRecording(older, recording.Value()));
    const GameRun otherVersion = Game({"--replay", older.string()});
    EXPECT_EQ(otherVersion.exitCode, 2);
    EXPECT_NE(otherVersion.err.find("was recorded by Tuskmoor 0.0.1"), std::string::npos) << otherVersion.err;
}

// The game's own answer to a file cut short: a message and exit code 2, never a crash.
TEST_F(ReplayTest, TruncatedRecording_GivesAClearError) {
    const fs::path file = Record({"--scene", "MainMenu"}, "frames 90\n");
    const std::string whole = ReadText(file);
    const fs::path cut = home.Path() / "cut.rec";
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() * 2 / 3);
    const GameRun replay = Game({"--replay", cut.string()});
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_NE(replay.err.find("is truncated"), std::string::npos) << replay.err;
}

// The setting keeps the newest runs: with it the new run goes beside the four newest, without it nowhere.
TEST_F(ReplayTest, EveryRunSetting_RecordsIntoTheFolderKeepingTheNewestFive) {
    const fs::path settings = home.Path() / "settings.json", folder = home.Path() / "replays";
    fs::create_directories(folder);
    for (int day = 1; day <= 6; ++day) std::ofstream(folder / ("run-2026120" + std::to_string(day) + "-120000.rec"));
    std::ofstream(folder / "notes.txt");
    std::ofstream(settings) << R"({"replays": {"recordEveryRun": false}})";
    EXPECT_EQ(EveryRunRecording(settings, folder), std::nullopt);
    EXPECT_TRUE(fs::exists(folder / "run-20261201-120000.rec")) << "nothing is removed without the setting";

    std::ofstream(settings) << R"({"replays": {"recordEveryRun": true}})";
    const std::optional<fs::path> next = EveryRunRecording(settings, folder);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->parent_path(), folder);
    EXPECT_EQ(next->extension(), ".rec");
    for (int day = 1; day <= 2; ++day)
        EXPECT_FALSE(fs::exists(folder / ("run-2026120" + std::to_string(day) + "-120000.rec"))) << day;
    for (int day = 3; day <= 6; ++day)
        EXPECT_TRUE(fs::exists(folder / ("run-2026120" + std::to_string(day) + "-120000.rec"))) << day;
    EXPECT_TRUE(fs::exists(folder / "notes.txt")) << "only recordings are removed";
}

}  // namespace
}  // namespace tusk
