// Tests for the settings file: reading, keeping other sections, bad files and the reset to defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "kit/settings/player_settings.h"

namespace tusk {
namespace {

class PlayerSettingsFile : public ::testing::Test {
protected:
    PlayerSettingsFile() {
        log::SetEchoToStderr(false);
        std::filesystem::remove_all(folder);
        log::TakeRecent();
    }
    ~PlayerSettingsFile() override { std::filesystem::remove_all(folder); }

    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string ReadFile() const {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    // One folder per test: CTest may run them side by side.
    const std::filesystem::path folder = std::filesystem::path(TUSK_BINARY_DIR) / "kit-settings-test" /
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::filesystem::path file = folder / "tuskmoor" / "settings.json";
};

TEST_F(PlayerSettingsFile, SavedSettings_ReadBack_AndOtherSectionsSurvive) {
    WriteFile(R"({"volume": {"master": 0.5}})");
    const LookSettings chosen{0.3f, 0.7f, true, 0.5f};
    PlayerSettings(file).SetLook(chosen);

    EXPECT_EQ(PlayerSettings(file).Look(), chosen);
    EXPECT_NE(ReadFile().find("\"master\""), std::string::npos) << ReadFile();
    EXPECT_EQ(log::TakeRecent(), "") << "a good file is read without a word";
}

TEST_F(PlayerSettingsFile, MissingOrBadFile_GivesDefaults_WithOneLogLine) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
    };
    const Case cases[] = {{"missing", nullptr},
                          {"not JSON", "{look: fast"},
                          {"not an object", "[1, 2]"},
                          {"look not an object", R"({"look": 3})"},
                          {"negative sensitivity", R"({"look": {"mouseSensitivity": -1}})"},
                          {"invert not a bool", R"({"look": {"invertLook": "yes"}})"}};
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        if (c.text) WriteFile(c.text);
        EXPECT_EQ(PlayerSettings(file).Look(), LookSettings{}) << c.what;
        const std::string logged = log::TakeRecent();
        EXPECT_EQ(Lines(logged), 1) << c.what << ": " << logged;
        EXPECT_NE(logged.find(file.string()), std::string::npos) << c.what;
    }
}

TEST_F(PlayerSettingsFile, ResetToDefaults_ReplacesTheFile) {
    PlayerSettings settings(file);
    settings.SetLook({2, 2, true, 2});
    settings.ResetToDefaults();
    EXPECT_EQ(settings.Look(), LookSettings{});
    EXPECT_EQ(PlayerSettings(file).Look(), LookSettings{});
}

}  // namespace
}  // namespace tusk
