// Automation script parsing: commands, arguments and the file:line of errors.
#include <gtest/gtest.h>

#include "app/script.h"

namespace tusk {
namespace {

// Gives script text to ParseScript and checks the commands it returns, or the message when it
// refuses. Each command carries its kind, an argument or number, and the line it came from,
// counted from 1 with comments and blank lines included. The first three tests cover accepted
// scripts, and the last pairs faulty ones with the exact message. Nothing is played here, so no
// engine or scene is needed.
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
    // The quotes are removed and the space inside them kept, and the comment after the name is not
    // part of it.
    EXPECT_EQ(c[1].argument, "Play Button");
    EXPECT_EQ(c[1].line, 4);
    // Seconds may be fractional, while "frames" refuses 2.5 in the error cases below.
    EXPECT_EQ(c[2].number, 2.5);
    EXPECT_EQ(c[3].kind, ScriptCommand::Kind::Speed);
    EXPECT_EQ(c[8].kind, ScriptCommand::Kind::Log);
}

TEST(Script, Bot_TakesAModeAndHeadOnlyAfterHunt) {
    auto parsed = ParseScript("bot hunt\nbot hunt head\nbot miss\nbot wrong\nbot empty\n", "s.txt");
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    const auto& c = parsed.Value();
    ASSERT_EQ(c.size(), 5u);
    // "head" is not kept in the argument but sets the separate flag, so both hunt lines have the
    // argument "hunt".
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
    // The limit used when "ad wait" gives none; a written one, as in the next command, replaces
    // it.
    EXPECT_EQ(c[0].number, 600);
    EXPECT_EQ(c[1].number, 90);
}

TEST(Script, Errors_NameTheLine) {
    // The cases mark the edges of what is accepted: "frames" and "ad wait" start at 1, while
    // "seconds" and "speed" refuse only what is below 0 or not a number. The texts are compared
    // whole, so rewording a message or adding a bot mode means changing them here too.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"frames 3\njump 4\n", "s.txt:2: unknown command \"jump\""},
        {"frames\n", "s.txt:1: \"frames\" takes one argument"},
        {"frames 2.5\n", "s.txt:1: \"frames\" expects a whole number of at least 1, got \"2.5\""},
        {"frames 0\n", "s.txt:1: \"frames\" expects a whole number of at least 1, got \"0\""},
        {"seconds -1\n", "s.txt:1: \"seconds\" expects a number of at least 0, got \"-1\""},
        {"speed fast\n", "s.txt:1: \"speed\" expects a number of at least 0, got \"fast\""},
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
        {"ad wait 0\n", "s.txt:1: \"ad wait\" expects a whole number of frames of at least 1, got \"0\""},
        {"ad wait 5 6\n", "s.txt:1: \"ad wait\" takes at most a frame limit"},
        {"network down\n", "s.txt:1: \"network\" expects on or off"},
        {"review\n", "s.txt:1: \"review\" expects wait or close"},
    };
    for (const auto& [text, message] : cases) {
        auto parsed = ParseScript(text, "s.txt");
        // One bad line refuses the whole script: in the first case the valid "frames 3" before it
        // is not returned either.
        ASSERT_FALSE(parsed) << text;
        EXPECT_EQ(parsed.ErrorMessage(), message);
    }
}

}  // namespace
}  // namespace tusk
