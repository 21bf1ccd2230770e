// Automation script parsing.
#include "app/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace tusk {
namespace {

using Kind = ScriptCommand::Kind;

// Ties a command word to its kind and to the shape of its argument, which decides how ParseCommand
// checks the words. A command of a known shape needs just a table row, except that a Choice also
// needs its allowed words in ParseChoice.
struct CommandInfo {
    Kind kind;
    enum class Argument { Name, Count, Seconds, Speed, None, BotMode, AdAction, Choice } argument;
};

const std::unordered_map<std::string, CommandInfo>& Commands() {
    // Built on the first call and kept, so references into it stay valid.
    static const std::unordered_map<std::string, CommandInfo> commands = {
        {"frames", {Kind::Frames, CommandInfo::Argument::Count}},
        {"seconds", {Kind::Seconds, CommandInfo::Argument::Seconds}},
        {"click", {Kind::Click, CommandInfo::Argument::Name}},
        {"press", {Kind::Press, CommandInfo::Argument::Name}},
        {"speed", {Kind::Speed, CommandInfo::Argument::Speed}},
        {"text", {Kind::Text, CommandInfo::Argument::Name}},
        {"key", {Kind::Key, CommandInfo::Argument::Name}},
        {"active", {Kind::Active, CommandInfo::Argument::Name}},
        {"log", {Kind::Log, CommandInfo::Argument::None}},
        {"bot", {Kind::Bot, CommandInfo::Argument::BotMode}},
        {"ad", {Kind::Ad, CommandInfo::Argument::AdAction}},
        {"network", {Kind::Network, CommandInfo::Argument::Choice}},
        {"review", {Kind::Review, CommandInfo::Argument::Choice}},
    };
    return commands;
}

// Splits a line into words; "double quoted" words may hold spaces. Fails on an open quote.
Result<std::vector<std::string>> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        // The cast matters: isspace is undefined for a negative char, which bytes above 127 can
        // be. A carriage return counts as space, so Windows line ends do no harm outside quotes.
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        } else if (line[i] == '#') {
            // A # opens a comment only where a word would start; a#b stays one word. So click
            // "Play Now" # go gives the two words click and Play Now.
            break;
        } else if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return Error{"a quote is not closed"};
            // The quotes are dropped and there is no escape for a quote inside them. An empty pair
            // gives an empty word, which still counts as an argument.
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

std::optional<double> ParseNumber(const std::string& text) {
    double value = 0;
    auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "5x" is refused, and so are an empty word and "+5".
    if (error != std::errc() || rest != text.data() + text.size()) return std::nullopt;
    return value;
}

// "bot MODE" or "bot hunt head".
Result<ScriptCommand> ParseBot(const std::vector<std::string>& words, ScriptCommand command) {
    static const std::vector<std::string> modes = {"hunt", "miss", "wrong", "empty", "heli", "lose"};
    // The count is checked first, which makes reading words[1] below valid.
    if (words.size() < 2 || words.size() > 3)
        return Error{"\"bot\" takes a mode (hunt, miss, wrong, empty, heli or lose) and, after hunt, \"head\""};
    if (std::find(modes.begin(), modes.end(), words[1]) == modes.end())
        return Error{fmt::format("\"bot\" expects hunt, miss, wrong, empty, heli or lose, got \"{}\"", words[1])};
    command.argument = words[1];
    if (words.size() == 3) {
        // A third word is accepted in one case only: "bot hunt head" passes, "bot miss head" and
        // "bot hunt legs" do not.
        if (words[1] != "hunt" || words[2] != "head")
            return Error{fmt::format("\"bot {}\" takes no \"{}\" (only \"bot hunt head\" does)", words[1], words[2])};
        command.headShots = true;
    }
    return command;
}

// "ad watch", "ad close", "ad state", "ad wait [FRAMES]".
Result<ScriptCommand> ParseAd(const std::vector<std::string>& words, ScriptCommand command) {
    static const std::vector<std::string> actions = {"wait", "watch", "close", "state"};
    if (words.size() < 2 || std::find(actions.begin(), actions.end(), words[1]) == actions.end())
        return Error{"\"ad\" expects wait, watch, close or state"};
    command.argument = words[1];
    // Counts the command word too: "ad wait 120" has three words, while the other actions stop at
    // two.
    const size_t wanted = words[1] == "wait" ? 3 : 2;
    if (words.size() > wanted)
        return Error{fmt::format("\"ad {}\" takes {}", words[1], wanted == 3 ? "at most a frame limit" : "no argument")};
    // The limit when none is given. It is set for the other ad actions as well, so their number is
    // 600 and not 0.
    command.number = 600;
    if (words.size() == 3) {
        const std::optional<double> limit = ParseNumber(words[2]);
        // The cast drops the fraction, so 2.5 compares with 2 and is refused.
        if (!limit || *limit < 1 || *limit != static_cast<long long>(*limit))
            return Error{fmt::format("\"ad wait\" expects a whole number of frames of at least 1, got \"{}\"", words[2])};
        command.number = *limit;
    }
    return command;
}

// A command that takes one word of a fixed few: "network on|off", "review wait|close".
Result<ScriptCommand> ParseChoice(const std::vector<std::string>& words, ScriptCommand command) {
    static const std::unordered_map<std::string, std::vector<std::string>> choices = {
        {"network", {"on", "off"}}, {"review", {"wait", "close"}}};
    // at() throws on a word it does not hold, so each command with the Choice shape in Commands
    // needs an entry in the table above.
    const std::vector<std::string>& allowed = choices.at(words[0]);
    if (words.size() != 2 || std::find(allowed.begin(), allowed.end(), words[1]) == allowed.end())
        return Error{fmt::format("\"{}\" expects {}", words[0], fmt::join(allowed, " or "))};
    command.argument = words[1];
    return command;
}

// Needs at least one word; ParseScript skips lines that have none. The line number goes into the
// command, while errors get theirs from ParseScript.
Result<ScriptCommand> ParseCommand(const std::vector<std::string>& words, int line) {
    auto found = Commands().find(words[0]);
    if (found == Commands().end()) return Error{fmt::format("unknown command \"{}\"", words[0])};
    const CommandInfo& info = found->second;
    ScriptCommand command{info.kind, "", 0, false, line};
    // These three shapes have their own word counts and go to their own parsers. The rest share
    // the checks below.
    if (info.argument == CommandInfo::Argument::BotMode) return ParseBot(words, command);
    if (info.argument == CommandInfo::Argument::AdAction) return ParseAd(words, command);
    if (info.argument == CommandInfo::Argument::Choice) return ParseChoice(words, command);

    // The command word is counted, so 1 means no argument and 2 means one.
    const size_t wanted = info.argument == CommandInfo::Argument::None ? 1 : 2;
    if (words.size() != wanted)
        return Error{fmt::format("\"{}\" takes {}", words[0], wanted == 1 ? "no argument" : "one argument")};
    if (wanted == 1) return command;

    // Kept as text for numeric commands too, next to the parsed number.
    command.argument = words[1];
    if (info.argument == CommandInfo::Argument::Name) return command;

    const std::optional<double> number = ParseNumber(words[1]);
    // Count needs a whole number from 1 up; Seconds and Speed take anything from 0 up. So "frames
    // 2.5" fails, while "seconds 2.5" and "speed 0" pass.
    const bool valid = number && (info.argument == CommandInfo::Argument::Count
                                      ? *number >= 1 && *number == static_cast<long long>(*number)
                                      : *number >= 0);
    if (!valid) {
        const char* expected = info.argument == CommandInfo::Argument::Count ? "a whole number of at least 1"
                                                                              : "a number of at least 0";
        return Error{fmt::format("\"{}\" expects {}, got \"{}\"", words[0], expected, words[1])};
    }
    command.number = *number;
    return command;
}

}  // namespace

// Stops at the first bad line and returns only the error, so a script with a mistake yields no
// commands at all.
Result<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message such as "run.txt:3:"
    // matches the line in an editor.
    for (int number = 1; std::getline(lines, line); ++number) {
        Result<std::vector<std::string>> words = SplitWords(line);
        if (!words) return Error{fmt::format("{}:{}: {}", fileName, number, words.ErrorMessage())};
        if (words.Value().empty()) continue;
        Result<ScriptCommand> command = ParseCommand(words.Value(), number);
        if (!command) return Error{fmt::format("{}:{}: {}", fileName, number, command.ErrorMessage())};
        commands.push_back(std::move(command.Value()));
    }
    return commands;
}

Result<std::vector<ScriptCommand>> LoadScript(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Error{fmt::format("{}: cannot be read", file.string())};
    std::stringstream text;
    // An empty file sets the fail state on `text`, but str() still returns an empty string, so the
    // result is an empty command list and not an error.
    text << in.rdbuf();
    return ParseScript(text.str(), file.string());
}

}  // namespace tusk
