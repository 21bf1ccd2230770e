// RecordedRun: checks and set-up for recording and replaying.
#include "app/recorded_run.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "app/content_hash.h"
#include "engine/content/settings_file.h"

namespace tusk {

// Gathers what a run needs before it is recorded or replayed. For a replay, LoadRecordingFor
// accepts the file, ReplayOptions rebuilds the starting options from its header, and
// ReplaySettingsFile puts settings text on disk under a temporary path. For a recording,
// EveryRunRecording picks a file name when the settings ask for one, and SettingsTextForRecording
// supplies the settings text, borrowing ReplaySettingsFile as scratch space. Both of these treat a
// settings file that cannot be read as having no settings.
const char* GameVersion() { return TUSK_VERSION; }

Result<Recording> LoadRecordingFor(const std::filesystem::path& path, const std::filesystem::path& contentDir) {
    // The whole file is parsed before its version is compared, so damage is reported ahead of a
    // version mismatch.
    Result<Recording> recording = ReadRecording(path);
    if (!recording) return recording;
    const RecordingHeader& header = recording.Value().header;
    if (header.version != GameVersion())
        return Error{fmt::format("{} was recorded by Tuskmoor {}, this is {}: replay it with the version that made it",
                                 path.string(), header.version, GameVersion())};
    const uint64_t contentHash = HashContentFolder(contentDir);
    if (header.contentHash != contentHash)
        return Error{fmt::format("{} was recorded with other content (content hash {:016x}, {} has {:016x}): replay "
                                 "it with the content it was made with",
                                 path.string(), header.contentHash, contentDir.string(), contentHash)};
    return recording;
}

Options ReplayOptions(const RecordingHeader& header, const Options& given) {
    // Starts from defaults rather than from a copy of `given`, so a field not set below, such as
    // storeWrites, keeps its default in the replay.
    Options options;
    options.contentDir = given.contentDir;
    options.replay = given.replay;
    options.window = given.window;
    options.headless = !given.window;
    options.frames = given.frames;
    options.screenshot = given.screenshot;
    options.fps = header.fps;
    options.scene = header.scene;
    options.ads = header.ads;
    options.offlineOk = header.offlineOk;
    options.width = header.width;
    options.height = header.height;
    options.utcNowSeconds = header.utcStartSeconds;
    return options;
}

// The process id keeps replays running side by side in separate folders. Two objects alive in one
// process would share a folder, and the first to go would delete it, so hold one at a time.
ReplaySettingsFile::ReplaySettingsFile(const std::string& text)
    : folder(std::filesystem::temp_directory_path() / fmt::format("tuskmoor-replay-{}", getpid())),
      file(folder / "settings.json") {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Empty text leaves the file absent, as for a run that had no settings.
    if (!text.empty()) std::ofstream(file, std::ios::binary) << text;
}

ReplaySettingsFile::~ReplaySettingsFile() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

namespace {

constexpr size_t kRunsKept = 5;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

}  // namespace

std::optional<std::filesystem::path> EveryRunRecording(const std::filesystem::path& settingsFile,
                                                       const std::filesystem::path& folder) {
    Result<ContentTree> settings = SettingsFile::Read(settingsFile);
    if (!settings) return std::nullopt;
    const ContentValue every = settings.Value().Root().Find("replays").Find("recordEveryRun");
    if (!every.IsBool() || !every.AsBool()) return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<std::filesystem::path> older;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".rec") older.push_back(entry.path());
    std::sort(older.begin(), older.end());  // the names sort as their times do
    // Leaves four so that this run's file makes five: with 7 recordings i runs from 0 to 2 and the
    // three oldest go, with 4 none does.
    for (size_t i = 0; i + kRunsKept <= older.size(); ++i) std::filesystem::remove(older[i], error);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char name[40];
    std::strftime(name, sizeof name, "run-%Y%m%d-%H%M%S.rec", &utc);
    return folder / name;
}

std::string SettingsTextForRecording(const std::filesystem::path& file) {
    Result<ContentTree> settings = SettingsFile::Read(file);
    if (!settings) return "";
    const std::string text = ReadText(file);
    if (!settings.Value().Root().Find("ads").Find("serviceKey").IsString()) return text;
    // WriteSection edits a file, so the text goes into a temporary copy and the settings file
    // itself stays untouched.
    ReplaySettingsFile copy(text);
    if (!SettingsFile::WriteSection(copy.Path(), "ads", {{"serviceKey", std::string("recorded-without-the-key")}}))
        return "";
    return ReadText(copy.Path());
}

}  // namespace tusk
