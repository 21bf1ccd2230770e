// Automation script parsing: commands, arguments and the file:line of errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/script.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

TEST(Script, Commands_AreParsedWithQuotedNames) {
    auto parsed = ParseScript("# warm up\nframes 30\n\nclick \"Play Button\"  # go\nseconds 2.5\nspeed 0\n"
                              "press Escape\ntext Timer\nkey TotalCoins\nactive WinPanel\nlog\n",
                              "s.txt");
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    const auto& c = parsed.Value();
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Frames);
    EXPECT_EQ(c[0].number, 30);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, ScriptCommand::Kind::Click);
    EXPECT_EQ(c[1].argument, "Play Button");
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].number, 2.5);
    EXPECT_EQ(c[3].kind, ScriptCommand::Kind::Speed);
    EXPECT_EQ(c[8].kind, ScriptCommand::Kind::Log);
}

TEST(Script, Bot_TakesAModeAndHeadOnlyAfterHunt) {
    auto parsed = ParseScript("bot hunt\nbot hunt head\nbot miss\nbot wrong\nbot empty\n", "s.txt");
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    const auto& c = parsed.Value();
    ASSERT_EQ(c.size(), 5u);
    const std::pair<const char*, bool> expected[] = {
        {"hunt", false}, {"hunt", true}, {"miss", false}, {"wrong", false}, {"empty", false}};
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].kind, ScriptCommand::Kind::Bot);
        EXPECT_EQ(c[i].argument, expected[i].first);
        EXPECT_EQ(c[i].headShots, expected[i].second) << i;
        EXPECT_EQ(c[i].line, static_cast<int>(i) + 1);
    }
}

TEST(Script, Ad_TakesAnActionAndWaitAFrameLimit) {
    auto parsed = ParseScript("ad wait\nad wait 90\nad watch\nad close\nad state\n", "s.txt");
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    const auto& c = parsed.Value();
    ASSERT_EQ(c.size(), 5u);
    const char* actions[] = {"wait", "wait", "watch", "close", "state"};
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].kind, ScriptCommand::Kind::Ad);
        EXPECT_EQ(c[i].argument, actions[i]);
    }
    EXPECT_EQ(c[0].number, 600);
    EXPECT_EQ(c[1].number, 90);
}

TEST(Script, Errors_NameTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"frames 3\njump 4\n", "s.txt:2: unknown command \"jump\""},
        {"frames\n", "s.txt:1: \"frames\" takes one argument"},
        {"frames 2.5\n", "s.txt:1: \"frames\" expects a whole number from 1 to 10000000, got \"2.5\""},
        {"frames 0\n", "s.txt:1: \"frames\" expects a whole number from 1 to 10000000, got \"0\""},
        // Past any integer the runner counts in, or not numbers at all.
        {"frames 9.3e18\n", "s.txt:1: \"frames\" expects a whole number from 1 to 10000000, got \"9.3e18\""},
        {"frames 1\nframes 1e300\n", "s.txt:2: \"frames\" expects a whole number from 1 to 10000000, got \"1e300\""},
        {"frames inf\n", "s.txt:1: \"frames\" expects a whole number from 1 to 10000000, got \"inf\""},
        {"seconds -1\n", "s.txt:1: \"seconds\" expects a number from 0 to 172800, got \"-1\""},
        {"seconds nan\n", "s.txt:1: \"seconds\" expects a number from 0 to 172800, got \"nan\""},
        {"seconds 1e300\n", "s.txt:1: \"seconds\" expects a number from 0 to 172800, got \"1e300\""},
        {"speed fast\n", "s.txt:1: \"speed\" expects a number from 0 to 100, got \"fast\""},
        {"speed inf\n", "s.txt:1: \"speed\" expects a number from 0 to 100, got \"inf\""},
        {"log now\n", "s.txt:1: \"log\" takes no argument"},
        {"click \"Play\n", "s.txt:1: a quote is not closed"},
        {"text A B\n", "s.txt:1: \"text\" takes one argument"},
        {"frames 1\nbot\n", "s.txt:2: \"bot\" takes a mode (hunt, miss, wrong, empty, heli or lose) and, after hunt, \"head\""},
        {"bot hunt head now\n", "s.txt:1: \"bot\" takes a mode (hunt, miss, wrong, empty, heli or lose) and, after hunt, \"head\""},
        {"bot chase\n", "s.txt:1: \"bot\" expects hunt, miss, wrong, empty, heli or lose, got \"chase\""},
        {"bot miss head\n", "s.txt:1: \"bot miss\" takes no \"head\" (only \"bot hunt head\" does)"},
        {"bot hunt heads\n", "s.txt:1: \"bot hunt\" takes no \"heads\" (only \"bot hunt head\" does)"},
        {"ad\n", "s.txt:1: \"ad\" expects wait, watch, close or state"},
        {"ad skip\n", "s.txt:1: \"ad\" expects wait, watch, close or state"},
        {"ad watch 3\n", "s.txt:1: \"ad watch\" takes no argument"},
        {"ad wait 0\n", "s.txt:1: \"ad wait\" expects a whole number of frames from 1 to 10000000, got \"0\""},
        {"ad wait 1e19\n", "s.txt:1: \"ad wait\" expects a whole number of frames from 1 to 10000000, got \"1e19\""},
        {"ad wait 5 6\n", "s.txt:1: \"ad wait\" takes at most a frame limit"},
        {"network down\n", "s.txt:1: \"network\" expects on or off"},
        {"review\n", "s.txt:1: \"review\" expects wait or close"},
    };
    for (const auto& [text, message] : cases) {
        auto parsed = ParseScript(text, "s.txt");
        ASSERT_FALSE(parsed) << text;
        EXPECT_EQ(parsed.ErrorMessage(), message);
    }
}

// Only a regular file under the size limit is read: a FIFO would block the open, /dev/zero never ends.
TEST(Script, Load_RefusesWhatIsNotASmallRegularFile) {
    test::TempDir folder("tusk-script");
    const std::filesystem::path fifo = folder.Path() / "fifo.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path big = folder.Path() / "big.txt";
    std::ofstream(big) << std::string(script_limit::kMaxBytes, '#') << "\nframes 1\n";
    const std::filesystem::path good = folder.Path() / "good.txt";
    std::ofstream(good) << "frames 2\nclick Go";

    const std::vector<std::pair<std::filesystem::path, std::string>> refused = {
        {fifo, "is not a regular file"}, {"/dev/zero", "is not a regular file"},
        {folder.Path(), "is not a regular file"}, {big, "bytes long (expected at most 1048576)"},
        {folder.Path() / "none.txt", "cannot be read"}};
    for (const auto& [file, reason] : refused) {
        const auto loaded = LoadScript(file);
        ASSERT_FALSE(loaded) << file;
        EXPECT_THAT(loaded.ErrorMessage(), ::testing::StartsWith(file.string() + ": "));
        EXPECT_THAT(loaded.ErrorMessage(), ::testing::HasSubstr(reason));
    }
    const auto loaded = LoadScript(good);
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    ASSERT_EQ(loaded.Value().size(), 2u);
    EXPECT_EQ(loaded.Value()[1].argument, "Go");
}

}  // namespace
}  // namespace tusk
