// Tests for the ad network's settings as --ads and the settings file give them.
#include <string>

#include <gtest/gtest.h>

#include "services/ads/local_ad_network_config.h"

namespace tusk {
namespace {

// Feeds comma-separated setting strings to ApplyAdSettings, then checks either the config fields
// it wrote or the error message it returned. The accepted strings are applied one after another to
// a single config, so a later string overrides what an earlier one set. Each refused string gets a
// fresh config, and its message is compared as exact text.
TEST(AdSettings, AList_SetsEachNamedValue) {
    LocalAdNetworkConfig config;
    ASSERT_TRUE(ApplyAdSettings(config, "fill=0.5,latency=2,offline,timeout=4,close=1.5,countdown=8,seed=42"));
    EXPECT_EQ(config.fill, 0.5);
    EXPECT_EQ(config.latencyMinSeconds, 2);
    EXPECT_EQ(config.latencyMaxSeconds, 2);
    EXPECT_TRUE(config.offline);
    EXPECT_EQ(config.timeoutSeconds, 4);
    EXPECT_EQ(config.closeDelaySeconds, 1.5);
    EXPECT_EQ(config.countdownSeconds, 8);
    EXPECT_EQ(config.seed, 42u);

    // The single latency above set both bounds to 2; a range now splits them into 0.3 and 1.5. A
    // bare "offline" means true, so turning it off again takes an explicit "=false".
    ASSERT_TRUE(ApplyAdSettings(config, "latency=0.3-1.5,offline=false"));
    EXPECT_EQ(config.latencyMinSeconds, 0.3);
    EXPECT_EQ(config.latencyMaxSeconds, 1.5);
    EXPECT_FALSE(config.offline);
    EXPECT_TRUE(ApplyAdSettings(config, ""));
}

TEST(AdSettings, BadValues_AreRefusedWithAMessageNamingTheSetting) {
    const std::pair<const char*, const char*> cases[] = {
        {"fill=1.5", "ad setting \"fill\" expects a number from 0 to 1, got \"1.5\""},
        {"fill=half", "ad setting \"fill\" expects a number from 0 to 1, got \"half\""},
        {"latency=3-1", "ad setting \"latency\" expects seconds from 0 to 30, or a range MIN-MAX like 0.3-1.5, got \"3-1\""},
        {"latency=-1", "ad setting \"latency\" expects seconds from 0 to 30, or a range MIN-MAX like 0.3-1.5, got \"-1\""},
        {"offline=yes", "ad setting \"offline\" expects true or false, got \"yes\""},
        {"close=30", "ad setting \"close\" expects a number from 0 to 10, got \"30\""},
        {"countdown=0", "ad setting \"countdown\" expects a number from 1 to 60, got \"0\""},
        {"seed=-3", "ad setting \"seed\" expects a whole number, got \"-3\""},
        {"fill=0.5,,offline", "an empty ad setting (two commas in a row?)"},
    };
    // The assert stops at the first string that is wrongly accepted, because an error message can
    // be read only from a failed result.
    for (const auto& [text, message] : cases) {
        LocalAdNetworkConfig config;
        const Result<void> applied = ApplyAdSettings(config, text);
        ASSERT_FALSE(applied) << text;
        EXPECT_EQ(applied.ErrorMessage(), message) << text;
    }
    LocalAdNetworkConfig config;
    const Result<void> unknown = ApplyAdSettings(config, "speed=2");
    ASSERT_FALSE(unknown);
    // Only the start is compared, so settings listed after fill can change without touching this
    // test.
    EXPECT_TRUE(unknown.ErrorMessage().starts_with("unknown ad setting \"speed\"; the settings are: fill=0..1"));
}

}  // namespace
}  // namespace tusk
