// Tests for the settings file: reading, keeping what is not ours, bad and damaged files, the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "kit/settings/player_settings.h"

namespace tusk {
namespace {

// Writes settings files by hand, lets PlayerSettings read or change them, and compares the
// choices, the file's text and the log. A second PlayerSettings built on the same path shows what
// really reached the disk, as opposed to what the first one holds in memory. Each test starts from
// an absent folder and a drained log, so a missing file is the starting state and any logged line
// comes from the test itself.
class PlayerSettingsFile : public ::testing::Test {
protected:
    PlayerSettingsFile() {
        log::SetEchoToStderr(false);
        std::filesystem::remove_all(folder);
        // Called for its side effect: it empties the log, so that later calls return only what was
        // logged since.
        log::TakeRecent();
    }
    ~PlayerSettingsFile() override { std::filesystem::remove_all(folder); }

    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before anything reads it.
        std::ofstream(file) << text;
    }
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path);
        // Reads character by character, so white space is kept and texts can be compared exactly.
        // A file that cannot be opened gives an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    // One folder per test: CTest may run them side by side.
    const std::filesystem::path folder = std::filesystem::path(TUSK_BINARY_DIR) / "kit-settings-test" /
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Must stay below folder, which it is built from.
    const std::filesystem::path file = folder / "tuskmoor" / "settings.json";
};

PlayerChoices Chosen() {
    PlayerChoices chosen;
    chosen.look = {0.3f, 0.7f, true, 0.5f, 80};
    chosen.sound.masterVolume = 0.25f;
    chosen.display = {true, GraphicsQuality::Low, true};
    // The one value here that a reset must leave alone.
    chosen.analytics = false;
    return chosen;
}

TEST_F(PlayerSettingsFile, SavedChoices_ReadBack_AndWhatIsNotOursSurvives) {
    // Neither the ads part nor the endpoint is a player's choice. The consent is kept in the same
    // analytics object as the endpoint, so saving has to merge into that object and not replace
    // it.
    WriteFile(R"({"ads": {"fill": 0.5}, "analytics": {"endpoint": "https://example.org/e"}})");
    PlayerSettings(file).Set(Chosen());

    EXPECT_EQ(PlayerSettings(file).Choices(), Chosen());
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("\"fill\""), std::string::npos) << text;
    EXPECT_NE(text.find("https://example.org/e"), std::string::npos) << "the developer's endpoint stays: " << text;
    EXPECT_EQ(log::TakeRecent(), "") << "a good file is read without a word";
}

TEST_F(PlayerSettingsFile, BadPart_GivesThatPartsDefaults_WithOneLogLine) {
    // Defaults except for the volume. It is expected where a bad part stands beside a good audio
    // part, and so shows that the good part is still read.
    PlayerChoices louder;
    louder.sound.masterVolume = 0.5f;
    const struct {
        const char* what;
        const char* text;
        PlayerChoices expected;
    } cases[] = {
        {"not JSON", "{look: fast", {}},
        {"not an object", "[1, 2]", {}},
        {"look not an object", R"({"look": 3, "audio": {"masterVolume": 0.5}})", louder},
        {"negative sensitivity", R"({"look": {"mouseSensitivity": -1}, "audio": {"masterVolume": 0.5}})", louder},
        {"invert not a bool", R"({"look": {"invertLook": "yes"}, "audio": {"masterVolume": 0.5}})", louder},
        {"volume above full", R"({"audio": {"masterVolume": 1.5}})", {}},
        {"unknown quality", R"({"display": {"quality": "ultra"}, "audio": {"masterVolume": 0.5}})", louder},
        {"consent not a bool", R"({"analytics": {"enabled": 0}})", {}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder);
        WriteFile(c.text);
        EXPECT_EQ(PlayerSettings(file).Choices(), c.expected) << c.what;
        // Takes the messages out as well, so the count of one line holds for this case alone.
        const std::string logged = log::TakeRecent();
        EXPECT_EQ(Lines(logged), 1) << c.what << ": " << logged;
        EXPECT_NE(logged.find(file.string()), std::string::npos) << c.what;
        EXPECT_EQ(ReadText(file), c.text) << c.what << ": reading never writes";
    }
}

TEST_F(PlayerSettingsFile, MissingFile_GivesDefaults_Silently_AndMakesNoFile) {
    EXPECT_EQ(PlayerSettings(file).Choices(), PlayerChoices{});
    EXPECT_EQ(log::TakeRecent(), "");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PlayerSettingsFile, DamagedFile_IsReplacedOnlyByAChange_AndKeptBesideIt) {
    // Cut off in the middle of a value, so it does not parse as JSON at all, unlike a file with
    // one bad part.
    const std::string damaged = "{\"look\": {\"invertLook\": tru";
    WriteFile(damaged);
    PlayerSettings settings(file);
    settings.Set(settings.Choices());  // the same choices: no change
    EXPECT_EQ(ReadText(file), damaged);

    LookSettings inverted;
    inverted.invertLook = true;
    settings.SetLook(inverted);
    // The old text is kept under the full file name with a suffix, settings.json.damaged, and the
    // new file takes its place.
    EXPECT_EQ(ReadText(file.string() + ".damaged"), damaged);
    // Read reports the damage and the problems along with the choices, so the new file can be
    // shown to be whole.
    const SettingsRead reread = PlayerSettings::Read(file);
    EXPECT_FALSE(reread.damaged);
    EXPECT_TRUE(reread.problems.empty());
    EXPECT_EQ(reread.choices.look, inverted);
}

TEST_F(PlayerSettingsFile, ResetToDefaults_RestoresAllButTheAnalyticsConsent_AndTellsListeners) {
    PlayerSettings settings(file);
    int changes = 0;
    settings.onChanged.AddListener([&] { ++changes; });
    settings.Set(Chosen());
    // Equal to what is already held, so it must not reach the listener.
    settings.Set(Chosen());
    EXPECT_EQ(changes, 1) << "the same choices again are no change";

    settings.ResetToDefaults();
    PlayerChoices expected;
    // The consent was turned off by Chosen and is not the default, so finding it still off shows
    // that the reset passed it over.
    expected.analytics = false;
    EXPECT_EQ(settings.Choices(), expected);
    EXPECT_EQ(PlayerSettings(file).Choices(), expected);
    // One call for the first Set and one for the reset.
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace tusk
