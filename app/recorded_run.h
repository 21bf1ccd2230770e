// RecordedRun: the pieces RunGame needs to record a run or play one back — the recording checked
// against this build and content, the options it replays with, and its settings file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/recording.h"

namespace tusk {

// This build's version, as recordings carry it.
const char* GameVersion();

// The recording at `path`, refused when it was made by another version or with other content.
Result<Recording> LoadRecordingFor(const std::filesystem::path& path, const std::filesystem::path& contentDir);

// The options the recorded run started with; `given` supplies the rest (--window, --content, and
// --frames with --screenshot to stop at a moment of the run and take its picture).
Options ReplayOptions(const RecordingHeader& header, const Options& given);

// The recorded settings file, written where the replay's game reads it, and gone with this object.
class ReplaySettingsFile {
public:
    explicit ReplaySettingsFile(const std::string& text);
    ~ReplaySettingsFile();
    ReplaySettingsFile(const ReplaySettingsFile&) = delete;
    ReplaySettingsFile& operator=(const ReplaySettingsFile&) = delete;
    const std::filesystem::path& Path() const { return file; }

private:
    std::filesystem::path folder, file;
};

// With `"replays": {"recordEveryRun": true}` in the settings file, where this run records to: a new file
// in `folder` named after the UTC time, the older ones beyond the newest few removed. nullopt without
// the setting.
std::optional<std::filesystem::path> EveryRunRecording(const std::filesystem::path& settingsFile,
                                                       const std::filesystem::path& folder);

// The settings file's text as a recording keeps it: "" when there is none or it is not JSON (the game
// then plays with every default either way), and the ad service key, a secret, replaced by a stand-in.
std::string SettingsTextForRecording(const std::filesystem::path& file);

}  // namespace tusk
