// Flags: what they set, and the clear message with exit code 2 for bad ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

// Runs ParseOptions on flag lists as a command line would give them and checks the options that
// come back, or their absence together with exit code 2. Parse builds the argc and argv pair, and
// most tests go through it; the store write test calls ParseStoreWrite directly. A test reads
// `options` only after asserting that it is there, because a refused flag leaves it empty.
ParsedOptions Parse(std::vector<std::string> args) {
    // The program name goes in front, where argv[0] belongs. It has to be inserted before the
    // pointers are gathered, since inserting moves the strings.
    args.insert(args.begin(), "tuskmoor");
    std::vector<char*> argv;
    // The pointers lead into `args`, this function's own copy, and end with it, so the parsed
    // result has to hold copies of what it keeps.
    for (auto& a : args) argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, Content_MustBeAFolderHoldingScenes) {
    const test::TempDir folder("tusk-content-flag");
    // This subfolder is what makes the folder acceptable; BadFlags_ExitWithCode2 passes a folder
    // without it and is refused.
    std::filesystem::create_directory(folder.Path() / "scenes");
    ParsedOptions parsed = Parse({"--content", folder.Path().string()});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->contentDir, folder.Path());
}

TEST(Options, GoodFlags_AreRead) {
    ParsedOptions parsed = Parse({"--headless", "--fps", "30", "--scene", "GamePlay Main", "--set", "LevelSelected=3",
                                  "--set", "FailReason=Time ran out", "--set", "Neg=-7", "--size", "1600x900", "--stats",
                                  "--utc-now", "2026-12-25T16:54:51Z"});
    ASSERT_TRUE(parsed.options);
    const Options& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.scene, "GamePlay Main");
    // Each --set adds one write, kept in the order given. "3" and "-7" become integers, while the
    // text keeps its spaces.
    ASSERT_EQ(o.storeWrites.size(), 3u);
    EXPECT_EQ(o.storeWrites[0], (std::pair<std::string, StoreValue>{"LevelSelected", 3}));
    EXPECT_EQ(o.storeWrites[1], (std::pair<std::string, StoreValue>{"FailReason", std::string("Time ran out")}));
    EXPECT_EQ(o.storeWrites[2], (std::pair<std::string, StoreValue>{"Neg", -7}));
    EXPECT_EQ(o.width, 1600);
    EXPECT_EQ(o.height, 900);
    EXPECT_TRUE(o.stats);
    // Seconds since the Unix epoch: 20812 days of 86400 s reach 2026-12-25, and 16:54:51 adds
    // 60891.
    EXPECT_EQ(o.utcNowSeconds, 1798217691.0);
}

TEST(Options, Ads_AreKeptWhenGoodAndRefusedWithExitCode2WhenBad) {
    ParsedOptions good = Parse({"--ads", "fill=0.5,latency=2,offline"});
    ASSERT_TRUE(good.options);
    EXPECT_EQ(good.options->ads, "fill=0.5,latency=2,offline");
    // A number out of range, a value that is not a number, and a key that is not accepted.
    for (const char* bad : {"fill=2", "latency=fast", "volume=3"}) {
        ParsedOptions parsed = Parse({"--ads", bad});
        EXPECT_FALSE(parsed.options) << bad;
        EXPECT_EQ(parsed.exitCode, 2) << bad;
    }
}

TEST(Options, StoreWrite_IntegerOnlyWhenItParsesWhole) {
    // Text that is not wholly an integer stays text and is not cut short: "3x" does not become 3.
    // 99999999999 stays text too, being beyond a 32-bit int's 2147483647.
    const std::vector<std::pair<std::string, StoreValue>> cases = {
        {"3", 3}, {"-12", -12}, {"3x", std::string("3x")}, {"", std::string("")},
        {"99999999999", std::string("99999999999")}, {"1.5", std::string("1.5")}};
    for (const auto& [text, expected] : cases) {
        auto write = ParseStoreWrite("K=" + text);
        ASSERT_TRUE(write) << text;
        EXPECT_EQ(write->second, expected) << text;
    }
    // A write needs an equals sign and a key before it; an empty value, as in the cases above, is
    // fine.
    EXPECT_FALSE(ParseStoreWrite("novalue"));
    EXPECT_FALSE(ParseStoreWrite("=5"));
}

TEST(Options, BadFlags_ExitWithCode2) {
    const test::TempDir folder("tusk-not-content");  // a folder, but holding no scenes/
    // Some of these are well formed and still refused, such as the size 100x100. The two --utc-now
    // values lack the time of day, or the T and Z of the accepted form.
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-flag"}, {"--fps", "zero"}, {"--fps", "0"}, {"--set", "novalue"}, {"--size", "big"},
        {"--size", "100x100"}, {"--frames", "-3"}, {"--screenshot", "a.png"}, {"--script", "/no/such/file"},
        {"--headless", "--screenshot", "a.png", "--frames", "3"}, {"--utc-now", "2026-12-25"},
        {"--utc-now", "2026-12-25 16:54:51"}, {"--content", folder.Path().string()}};
    for (const auto& args : cases) {
        ParsedOptions parsed = Parse(args);
        EXPECT_FALSE(parsed.options) << args[0];
        EXPECT_EQ(parsed.exitCode, 2) << args[0];
    }
}

}  // namespace
}  // namespace tusk
