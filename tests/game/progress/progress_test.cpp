// Progress keys and coin rules, and the analytics event line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "game/monetization/analytics_events.h"
#include "game/progress/progress_keys.h"

namespace tusk {
namespace {

using ::testing::HasSubstr;

// Pins down the rules by which progress is stored and reported: key strings, coin arithmetic,
// level counts, the repair of a stored index and the text of analytics events. The store tests
// build a fresh in-memory store, so no balance or count carries over between them. Log lines
// outlive a single test, so the tests that compare them empty the record first.
TEST(ProgressKeys, FormattedKeys_CarryTheModeNumberAndTheGunIndex) {
    EXPECT_EQ(ModeLevelUnlockedKey(game_mode::kHunting), "Mode1LevelUnlocked");
    EXPECT_EQ(ModeLevelUnlockedKey(game_mode::kJeep), "Mode2LevelUnlocked");
    EXPECT_EQ(ModeLevelUnlockedKey(game_mode::kHelicopter), "Mode3LevelUnlocked");
    EXPECT_EQ(GunUnlockedKey(1), "GunUnlocked_1");
    EXPECT_EQ(GunUnlockedKey(12), "GunUnlocked_12");
}

// The first row works out as 3 x 5 + 2 x 10 = 35; the last has head shots alone, 3 x 10 = 30.
TEST(ProgressKeys, MissionCoins_FivePerBodyShotTenPerHeadShot) {
    const struct {
        int body, head, coins;
    } cases[] = {{3, 2, 35}, {4, 1, 30}, {0, 0, 0}, {0, 3, 30}};
    for (const auto& c : cases) EXPECT_EQ(MissionCoins(c.body, c.head), c.coins) << c.body << "/" << c.head;
}

// With no balance stored yet, counting starts from 0: 35 + 35 = 70, and a negative amount of 50
// leaves 20.
TEST(ProgressKeys, AddCoins_CreditsAndDebitsTheStoredBalance) {
    auto store = ProgressStore::InMemory();
    AddCoins(*store, 35);
    AddCoins(*store, 35);
    EXPECT_EQ(store->GetInt("TotalCoins"), 70);
    AddCoins(*store, -50);
    EXPECT_EQ(store->GetInt("TotalCoins"), 20);
}

// The count is not clamped to the number of levels, so 30 becomes 31. Mode 1 starts absent and
// reaches 2 after two raises; mode 3 is not raised and reads 0.
TEST(ProgressKeys, RaiseLevelUnlocked_AddsOneWhateverTheValue) {
    auto store = ProgressStore::InMemory();
    store->SetInt("Mode2LevelUnlocked", 30);  // beyond the level count after an unlock-all
    RaiseLevelUnlocked(*store, game_mode::kHunting);
    RaiseLevelUnlocked(*store, game_mode::kHunting);
    RaiseLevelUnlocked(*store, game_mode::kJeep);
    EXPECT_EQ(store->GetInt("Mode1LevelUnlocked"), 2);
    EXPECT_EQ(store->GetInt("Mode2LevelUnlocked"), 31);
    EXPECT_EQ(store->GetInt("Mode3LevelUnlocked"), 0);
}

TEST(ProgressKeys, RaiseLevelUnlocked_StopsAtTheLargestCount) {
    auto store = ProgressStore::InMemory();
    // Adding one to the largest int would be signed overflow, which is undefined in C++, so the
    // count has to stay where it is.
    store->SetInt("Mode1LevelUnlocked", std::numeric_limits<int>::max());
    RaiseLevelUnlocked(*store, game_mode::kHunting);
    EXPECT_EQ(store->GetInt("Mode1LevelUnlocked"), std::numeric_limits<int>::max());
}

// Absent: the caller's default; outside the range: the nearest real index, said in the log.
TEST(ProgressKeys, ReadStoredIndex_MovesAnOutOfRangeIndexToTheNearestAndLogsIt) {
    const int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const struct {
        std::optional<int> stored;
        int expected;
        const char* logged;  // nullptr: nothing
    } cases[] = {{std::nullopt, 1, nullptr},
                 {0, 0, nullptr},
                 {4, 4, nullptr},
                 {5, 4, "\"LevelSelected\" holds 5, outside 0 to 4; index 4 is used instead\n"},
                 {kMax, 4, "\"LevelSelected\" holds 2147483647, outside 0 to 4; index 4 is used instead\n"},
                 {-1, 0, "\"LevelSelected\" holds -1, outside 0 to 4; index 0 is used instead\n"},
                 {kMin, 0, "\"LevelSelected\" holds -2147483648, outside 0 to 4; index 0 is used instead\n"}};
    log::SetEchoToStderr(false);
    for (const auto& c : cases) {
        auto store = ProgressStore::InMemory();
        if (c.stored) store->SetInt("LevelSelected", *c.stored);
        // Drops whatever was logged before the read, so the comparison below sees this case's
        // lines alone.
        log::TakeRecent();
        // A count of 5 makes 0 to 4 valid, and 1 is the default. The default serves an absent key
        // alone: a stored -1 gives 0, not 1.
        EXPECT_EQ(ReadStoredIndex(*store, "LevelSelected", 5, 1), c.expected);
        EXPECT_EQ(log::TakeRecent(), c.logged ? c.logged : "");
    }
}

TEST(AnalyticsEvents, Log_WritesTheNameAndParametersInOrder) {
    log::SetEchoToStderr(false);
    log::TakeRecent();
    // Without parameters the line ends right after the name, with no trailing space, and spaces
    // inside the name are kept.
    LogAnalyticsEvent("ModeAdventureFailLevel_3Time ran out");
    LogAnalyticsEvent("ad_impression", {{"ad_source", std::string("Local")}, {"value", 0.25}});
    EXPECT_EQ(log::TakeRecent(),
              "Analytics event: ModeAdventureFailLevel_3Time ran out\n"
              "Analytics event: ad_impression ad_source=Local value=0.25\n");
}

}  // namespace
}  // namespace tusk
