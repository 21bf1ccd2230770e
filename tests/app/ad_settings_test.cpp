// The settings file's "ads" section: read into the ad network's config, bad values named with the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ad_settings.h"

namespace tusk {
namespace {

// One file per test: CTest runs the tests of this file side by side.
std::filesystem::path WriteSettings(const std::string& text) {
    // Writes small JSON settings files and applies them to a LocalAdNetworkConfig, checking the
    // values taken over, the cases that leave the config alone, and the exact error texts. The
    // file name holds the running test's name, so parallel tests do not overwrite each other.
    const std::filesystem::path file = std::filesystem::path(TUSK_BINARY_DIR) /
                                       (std::string("ad_settings_") +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(file) << text;
    return file;
}

TEST(AdSettingsFile, TheAdsSection_SetsTheNetwork) {
    LocalAdNetworkConfig config;
    // The "look" section shows that other settings may share the file, and "1-2" must split into a
    // minimum and a maximum.
    const auto file = WriteSettings(R"({"look": {"invertLook": true}, "ads": {"fill": 0.25, "latency": "1-2", "offline": true, "seed": 9}})");
    ASSERT_TRUE(ApplyAdSettingsFile(file, config));
    EXPECT_EQ(config.fill, 0.25);
    EXPECT_EQ(config.latencyMinSeconds, 1);
    EXPECT_EQ(config.latencyMaxSeconds, 2);
    EXPECT_TRUE(config.offline);
    EXPECT_EQ(config.seed, 9u);
}

TEST(AdSettingsFile, NoFileOrSection_ChangesNothing) {
    LocalAdNetworkConfig config;
    ASSERT_TRUE(ApplyAdSettingsFile(std::filesystem::path(TUSK_BINARY_DIR) / "no-such-settings.json", config));
    ASSERT_TRUE(ApplyAdSettingsFile(WriteSettings(R"({"look": {}})"), config));
    // Compared with a fresh config, so the test holds if the default changes.
    EXPECT_EQ(config.fill, LocalAdNetworkConfig{}.fill);
}

TEST(AdSettingsFile, ABadValue_FailsNamingTheFile) {
    LocalAdNetworkConfig config;
    const auto file = WriteSettings(R"({"ads": {"fill": 3}})");
    const Result<void> applied = ApplyAdSettingsFile(file, config);
    ASSERT_FALSE(applied);
    EXPECT_EQ(applied.ErrorMessage(), file.string() + ": ad setting \"fill\" expects a number from 0 to 1, got \"3\"");
    // Same test name, so this overwrites the first file and `file` still names the right path
    // below.
    const Result<void> listed = ApplyAdSettingsFile(WriteSettings(R"({"ads": {"fill": [1]}})"), config);
    ASSERT_FALSE(listed);
    EXPECT_EQ(listed.ErrorMessage(), file.string() + ": ads/fill must be a number, a text or true/false");
}

}  // namespace
}  // namespace tusk
