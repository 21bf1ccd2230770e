// Automation script parsing.
#include "app/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace tusk {
namespace {

using Kind = ScriptCommand::Kind;

struct CommandInfo {
    Kind kind;
    enum class Argument { Name, Count, Seconds, Speed, None, BotMode, AdAction, Choice } argument;
};

const std::unordered_map<std::string, CommandInfo>& Commands() {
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
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        } else if (line[i] == '#') {
            break;
        } else if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return Error{"a quote is not closed"};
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
    if (error != std::errc() || rest != text.data() + text.size()) return std::nullopt;
    return value;
}

// A whole number from 1 to `most` (frames, frame limits), so it converts to an integer exactly.
std::optional<double> ParseCount(const std::string& text, double most) {
    const std::optional<double> number = ParseNumber(text);
    if (!number || !(*number >= 1 && *number <= most) || *number != std::floor(*number)) return std::nullopt;
    return number;
}

// A number from 0 to `most`; "inf" and "nan", which the number reader accepts, are outside.
std::optional<double> ParseAmount(const std::string& text, double most) {
    const std::optional<double> number = ParseNumber(text);
    if (!number || !(*number >= 0 && *number <= most)) return std::nullopt;
    return number;
}

// "bot MODE" or "bot hunt head".
Result<ScriptCommand> ParseBot(const std::vector<std::string>& words, ScriptCommand command) {
    static const std::vector<std::string> modes = {"hunt", "miss", "wrong", "empty", "heli", "lose"};
    if (words.size() < 2 || words.size() > 3)
        return Error{"\"bot\" takes a mode (hunt, miss, wrong, empty, heli or lose) and, after hunt, \"head\""};
    if (std::find(modes.begin(), modes.end(), words[1]) == modes.end())
        return Error{fmt::format("\"bot\" expects hunt, miss, wrong, empty, heli or lose, got \"{}\"", words[1])};
    command.argument = words[1];
    if (words.size() == 3) {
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
    const size_t wanted = words[1] == "wait" ? 3 : 2;
    if (words.size() > wanted)
        return Error{fmt::format("\"ad {}\" takes {}", words[1], wanted == 3 ? "at most a frame limit" : "no argument")};
    command.number = 600;
    if (words.size() == 3) {
        const std::optional<double> limit = ParseCount(words[2], script_limit::kMaxFrames);
        if (!limit)
            return Error{fmt::format("\"ad wait\" expects a whole number of frames from 1 to {:.0f}, got \"{}\"",
                                     script_limit::kMaxFrames, words[2])};
        command.number = *limit;
    }
    return command;
}

// A command that takes one word of a fixed few: "network on|off", "review wait|close".
Result<ScriptCommand> ParseChoice(const std::vector<std::string>& words, ScriptCommand command) {
    static const std::unordered_map<std::string, std::vector<std::string>> choices = {
        {"network", {"on", "off"}}, {"review", {"wait", "close"}}};
    const std::vector<std::string>& allowed = choices.at(words[0]);
    if (words.size() != 2 || std::find(allowed.begin(), allowed.end(), words[1]) == allowed.end())
        return Error{fmt::format("\"{}\" expects {}", words[0], fmt::join(allowed, " or "))};
    command.argument = words[1];
    return command;
}

Result<ScriptCommand> ParseCommand(const std::vector<std::string>& words, int line) {
    auto found = Commands().find(words[0]);
    if (found == Commands().end()) return Error{fmt::format("unknown command \"{}\"", words[0])};
    const CommandInfo& info = found->second;
    ScriptCommand command{info.kind, "", 0, false, line};
    if (info.argument == CommandInfo::Argument::BotMode) return ParseBot(words, command);
    if (info.argument == CommandInfo::Argument::AdAction) return ParseAd(words, command);
    if (info.argument == CommandInfo::Argument::Choice) return ParseChoice(words, command);

    const size_t wanted = info.argument == CommandInfo::Argument::None ? 1 : 2;
    if (words.size() != wanted)
        return Error{fmt::format("\"{}\" takes {}", words[0], wanted == 1 ? "no argument" : "one argument")};
    if (wanted == 1) return command;

    command.argument = words[1];
    if (info.argument == CommandInfo::Argument::Name) return command;

    const bool count = info.argument == CommandInfo::Argument::Count;
    const double most = count ? script_limit::kMaxFrames
                              : info.argument == CommandInfo::Argument::Seconds ? script_limit::kMaxSeconds
                                                                                : script_limit::kMaxSpeed;
    const std::optional<double> number = count ? ParseCount(words[1], most) : ParseAmount(words[1], most);
    if (!number) {
        return Error{fmt::format("\"{}\" expects {} from {} to {:.0f}, got \"{}\"", words[0],
                                 count ? "a whole number" : "a number", count ? 1 : 0, most, words[1])};
    }
    command.number = *number;
    return command;
}

}  // namespace

Result<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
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
    // Checked before opening: opening a FIFO nobody writes would wait for ever, and /dev/zero never ends.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error) return Error{fmt::format("{}: cannot be read ({})", file.string(), error.message())};
    if (!std::filesystem::is_regular_file(status))
        return Error{fmt::format("{}: is not a regular file (expected a script file)", file.string())};
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > script_limit::kMaxBytes)
        return Error{fmt::format("{}: is {} bytes long (expected at most {})", file.string(), size,
                                 script_limit::kMaxBytes)};
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{fmt::format("{}: cannot be read", file.string())};
    // Read no further than the limit, in case the file grows after the size was taken.
    std::string text(script_limit::kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return Error{fmt::format("{}: cannot be read", file.string())};
    if (static_cast<size_t>(in.gcount()) > script_limit::kMaxBytes)
        return Error{fmt::format("{}: is longer than {} bytes", file.string(), script_limit::kMaxBytes)};
    text.resize(static_cast<size_t>(in.gcount()));
    return ParseScript(text, file.string());
}

}  // namespace tusk
