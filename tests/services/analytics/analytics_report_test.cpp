// The events report: a small file with damaged lines, a missing file, and the command-line flag.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/analytics_setup.h"
#include "app/options.h"
#include "game/monetization/analytics_report.h"

namespace tusk {
namespace {

// Checks the text report made from a file of analytics events, and the command-line flag that asks
// for it. PrintAnalyticsReport is run on a fixture file and on a missing one, with its two output
// streams and its return code checked. AnalyticsReport is also filled directly with event names to
// see in which section each is counted. The flag test goes through ParseOptions alone and prints
// no report.
const std::filesystem::path kFixture = std::filesystem::path(TUSK_SOURCE_DIR) / "tests/services/analytics/fixtures/analytics_report_events.jsonl";

TEST(AnalyticsReport, Summary_CountsByModeLevelRewardAndAdAndSkipsDamagedLines) {
    std::ostringstream out, err;
    // Damaged lines do not make the report fail: it still returns 0, and they are mentioned in the
    // report itself, not on the error stream.
    ASSERT_EQ(PrintAnalyticsReport(kFixture, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    // Compared as a whole, spacing included. A skip counts twice, once under its level and once as
    // a reward: the 7 mission entries include both skips, so adding 3 other rewards, 3 ad
    // impressions and 1 other event gives the 14 events.
    const std::string expected = "Analytics report of " + kFixture.string() + "\n" + R"(14 events from 2 sessions; 2 damaged lines skipped

Missions
  Adventure
    level 1    1 win    0 fails  0 skips
    level 2    0 wins   2 fails  1 skip    fails by reason: Shoot Wrong Animal: 1, Time ran out: 1
  Jeep
    level 4    0 wins   1 fail   0 skips   fails by reason: Time's up: 1
  Helicopter
    level 10   1 win    0 fails  0 skips
    level 11   0 wins   0 fails  1 skip

Rewards earned, by reward key
  DoubleCoins (any mode)                        2
  ShowRewardedHeliSkipLevel                     1
  SkipLevel                                     1
  UnlockGun (gun 2)                             1

Ad impressions, by format and source
  format           source               impressions        revenue
  BANNER           PangolinNet                    1       0.002500 USD
  REWARDED         PangolinNet                    2       0.030000 USD

Other events
  CameraShake                                   1
)";
    EXPECT_EQ(out.str(), expected);
}

TEST(AnalyticsReport, MissingFile_SaysSoAndFails) {
    std::ostringstream out, err;
    EXPECT_EQ(PrintAnalyticsReport(kFixture.parent_path() / "absent.jsonl", out, err), 1);
    EXPECT_NE(err.str().find("absent.jsonl cannot be read"), std::string::npos) << err.str();
    // Nothing may reach the normal output on failure, not even a heading.
    EXPECT_EQ(out.str(), "");
}

TEST(AnalyticsReport, Catalogue_EveryGameEventIsCountedWhereItBelongs) {
    AnalyticsReport report;
    // In a fail event the reason follows the level number directly: "ModeAdventureFailLevel_1No
    // Ammo Left" is level 1 with the reason "No Ammo Left".
    for (const char* name :
         {"ModeAdventureWinLevel_1", "ModeJeepWinLevel_2", "ModeHelicopterWinLevel_3", "ModeAdventureFailLevel_1No Ammo Left",
          "ModeJeepFailLevel_2Time's up", "ModeHelicopterFailLevel_3Soldier Died", "RewardedDoubleCoins",
          "SkipLevelAdventure_1", "SkipLevelJeep_2", "SkipLevelHeli_3", "SkipPromo", "RewardedFailReviveMode1",
          "RewardedFailReviveMode3", "RewardedUnlockWinGun", "Rewarded500Coins", "RewardedAdventureAllLevelsUnlocked",
          "RewardedJeepAllLevelsUnlocked", "RewardedHelicopterAllLevelsUnlocked", "RewardedTryGun_0",
          "RewardedUnlockAllGuns"})
        report.Add({"2026-12-24T18:00:00.000Z", "s", name, {}});
    std::ostringstream out;
    report.Print(out);
    const std::string text = out.str();
    // A name the report does not recognise lands under this heading, so its absence means that
    // each name above was placed.
    EXPECT_EQ(text.find("Other events"), std::string::npos) << text;
    // Each mode has one win, one fail and one skip at the same level, so a mix-up between modes
    // would change one of these rows.
    for (const char* line :
         {"  Adventure\n    level 1    1 win    1 fail   1 skip    fails by reason: No Ammo Left: 1\n",
          "  Jeep\n    level 2    1 win    1 fail   1 skip    fails by reason: Time's up: 1\n",
          "  Helicopter\n    level 3    1 win    1 fail   1 skip    fails by reason: Soldier Died: 1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    // The 14 names that are neither wins nor fails must give these 14 keys. A key can differ from
    // its event: "RewardedTryGun_0" is listed as "UnlockGun (gun 0)".
    for (const char* key : {"DoubleCoins (any mode)", "SkipLevel ", "JeepSkipLevel", "ShowRewardedHeliSkipLevel", "SkipPromo",
                            "CanStopFailReviveMode1", "CanStopFailReviveMode3", "AdUnlockWinGun", "500Coins",
                            "UnlockAllLevelsMode1", "UnlockAllLevelsMode2", "UnlockAllLevelsMode3", "UnlockGun (gun 0)",
                            "UnlockAllGuns"})
        EXPECT_NE(text.find("\n  " + std::string(key)), std::string::npos) << key << "\nin\n" << text;
}

ParsedOptions Parse(std::vector<std::string> words) {
    std::vector<char*> argv;
    // ParseOptions takes writable char pointers as main does. They point into this function's own
    // copies of the words, which live only until it returns.
    for (std::string& word : words) argv.push_back(word.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(AnalyticsReport, Flag_TakesAnOptionalFile) {
    // The option has three states: the flag alone gives a path that is set but empty, the flag
    // with a file gives that path, and no flag leaves it unset. The first word stands for the
    // program's name.
    ParsedOptions bare = Parse({"tuskmoor", "--analytics-report"});
    ASSERT_TRUE(bare.options);
    EXPECT_EQ(bare.options->analyticsReport, std::filesystem::path());
    ParsedOptions withFile = Parse({"tuskmoor", "--analytics-report", "old/analytics.jsonl.1"});
    ASSERT_TRUE(withFile.options);
    EXPECT_EQ(withFile.options->analyticsReport, std::filesystem::path("old/analytics.jsonl.1"));
    ParsedOptions without = Parse({"tuskmoor", "--headless"});
    ASSERT_TRUE(without.options);
    EXPECT_FALSE(without.options->analyticsReport);
}

}  // namespace
}  // namespace tusk
