// AnalyticsReport: the event names of the game, taken apart again, and the summary's layout.
#include "game/monetization/analytics_report.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include <fmt/format.h>

namespace tusk {
namespace {

// The names a mission logs, per mode, in the order the report lists the modes.
struct ModeEventNames {
    // Heading of the mode in the printed report. The row's index, not this text, is the key in
    // levelsByMode.
    const char* mode;
    const char* winPrefix;   // + level number
    const char* failPrefix;  // + level number + fail reason
    const char* skipPrefix;  // + level number
    // Reward key counted along with each skip, since a skip event stands for a level skipped and a
    // reward earned.
    const char* skipRewardKey;
};
// Row order is print order, because levelsByMode is sorted by row index. No prefix in the table is
// the beginning of another, so a name can match one column of one row at most.
constexpr std::array<ModeEventNames, 3> kModes{{
    {"Adventure", "ModeAdventureWinLevel_", "ModeAdventureFailLevel_", "SkipLevelAdventure_", "SkipLevel"},
    {"Jeep", "ModeJeepWinLevel_", "ModeJeepFailLevel_", "SkipLevelJeep_", "JeepSkipLevel"},
    {"Helicopter", "ModeHelicopterWinLevel_", "ModeHelicopterFailLevel_", "SkipLevelHeli_", "ShowRewardedHeliSkipLevel"},
}};

// Reward events without a number, and the reward key each is logged for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kRewardEvents{{
    {"RewardedDoubleCoins", "DoubleCoins (any mode)"},
    {"SkipPromo", "SkipPromo"},
    {"RewardedFailReviveMode1", "CanStopFailReviveMode1"},
    {"RewardedFailReviveMode3", "CanStopFailReviveMode3"},
    {"RewardedUnlockWinGun", "AdUnlockWinGun"},
    {"Rewarded500Coins", "500Coins"},
    {"RewardedAdventureAllLevelsUnlocked", "UnlockAllLevelsMode1"},
    {"RewardedJeepAllLevelsUnlocked", "UnlockAllLevelsMode2"},
    {"RewardedHelicopterAllLevelsUnlocked", "UnlockAllLevelsMode3"},
    {"RewardedUnlockAllGuns", "UnlockAllGuns"},
}};
constexpr std::string_view kTryGunPrefix = "RewardedTryGun_";  // + gun index
constexpr std::string_view kImpressionEvent = "ad_impression";

// The rest is a view into the parsed name and is valid only as long as that name's text.
struct NumberAndRest {
    int number = 0;
    std::string_view rest;
};

// The decimal number that `name` continues with after `prefix`, and what follows it.
std::optional<NumberAndRest> AfterPrefix(std::string_view name, std::string_view prefix) {
    // For example, "ModeJeepFailLevel_12Time" with the prefix "ModeJeepFailLevel_" leaves the tail
    // "12Time", which gives number 12 and rest "Time".
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view tail = name.substr(prefix.size());
    NumberAndRest parsed;
    auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), parsed.number);
    // Covers both a tail that does not begin with a number and a number too large for int; either
    // way the name counts as not matching.
    if (error != std::errc()) return std::nullopt;
    // std::from_chars returns a pointer to the first character it did not use, so the difference
    // is the length of the number: 2 for "12Time".
    parsed.rest = tail.substr(static_cast<std::size_t>(end - tail.data()));
    return parsed;
}

// Stricter than AfterPrefix: the number must end the name. "ModeJeepWinLevel_7" gives 7, while
// "ModeJeepWinLevel_7x" gives nothing and is counted under the other events.
std::optional<int> WholeNumberAfter(std::string_view name, std::string_view prefix) {
    std::optional<NumberAndRest> parsed = AfterPrefix(name, prefix);
    if (!parsed || !parsed->rest.empty()) return std::nullopt;
    return parsed->number;
}

// Returns the first parameter of that name, or nullptr. The pointer leads into the event's own
// list, so it must not outlive the event.
const AnalyticsService::Parameter* FindParameter(const RecordedAnalyticsEvent& event, std::string_view name) {
    for (const AnalyticsService::Parameter& parameter : event.parameters)
        if (parameter.name == name) return &parameter;
    return nullptr;
}

// A missing parameter and one that holds a number both give "(none)", so an incomplete impression
// still gets a usable key.
std::string TextParameter(const RecordedAnalyticsEvent& event, std::string_view name) {
    const AnalyticsService::Parameter* parameter = FindParameter(event, name);
    const std::string* text = parameter ? std::get_if<std::string>(&parameter->value) : nullptr;
    return text ? *text : "(none)";
}

std::string Plural(std::size_t count, const char* one, const char* many) {
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

}  // namespace

// Impressions leave early because their data sits in the parameters, not in the name. Other names
// go through both parsers, and only a name that neither knows is counted as it stands. Sessions
// are kept in a set, so many events of one session count it once.
void AnalyticsReport::Add(const RecordedAnalyticsEvent& event) {
    ++events;
    sessions.insert(event.session);
    if (event.name == kImpressionEvent) {
        AddImpression(event);
        return;
    }
    const bool mission = AddMissionEvent(event.name);
    const bool reward = AddReward(event.name);
    if (!mission && !reward) ++otherEvents[event.name];
}

bool AnalyticsReport::AddMissionEvent(const std::string& name) {
    for (std::size_t mode = 0; mode < kModes.size(); ++mode) {
        // Looks the mode up only when a name has matched. Indexing the map creates the entry, so
        // doing it earlier would list modes without events and defeat the empty() test in
        // PrintMissions.
        auto levels = [&]() -> std::map<int, LevelCounts>& { return levelsByMode[static_cast<int>(mode)]; };
        if (std::optional<int> level = WholeNumberAfter(name, kModes[mode].winPrefix)) {
            // A level seen for the first time starts with zero counts, as the map creates its
            // LevelCounts here.
            ++levels()[*level].wins;
            return true;
        }
        if (std::optional<NumberAndRest> fail = AfterPrefix(name, kModes[mode].failPrefix)) {
            // Whatever follows the level number is the reason, taken verbatim: each distinct text
            // becomes a separate count.
            ++levels()[fail->number].failsByReason[fail->rest.empty() ? "(no reason)" : std::string(fail->rest)];
            return true;
        }
        if (std::optional<int> level = WholeNumberAfter(name, kModes[mode].skipPrefix)) {
            ++levels()[*level].skips;
            // The reward is counted here because AddReward does not know the skip prefixes; it
            // returns false for this name, so nothing is counted twice.
            ++rewardsByKey[kModes[mode].skipRewardKey];
            return true;
        }
    }
    return false;
}

// Tries the fixed names by exact comparison first, then the one reward event that ends in a
// number.
bool AnalyticsReport::AddReward(const std::string& name) {
    for (const auto& [event, key] : kRewardEvents) {
        if (name == event) {
            ++rewardsByKey[std::string(key)];
            return true;
        }
    }
    if (std::optional<int> gun = WholeNumberAfter(name, kTryGunPrefix)) {
        // "RewardedTryGun_3" is counted as "UnlockGun (gun 3)". These keys sort as text, so gun 10
        // is listed before gun 2.
        ++rewardsByKey[fmt::format("UnlockGun (gun {})", *gun)];
        return true;
    }
    return false;
}

void AnalyticsReport::AddImpression(const RecordedAnalyticsEvent& event) {
    // Currency is part of the key, so amounts in different currencies are never added together.
    AdCounts& counts =
        impressions[{TextParameter(event, "ad_format"), TextParameter(event, "ad_source"), TextParameter(event, "currency")}];
    ++counts.impressions;
    const AnalyticsService::Parameter* value = FindParameter(event, "value");
    // An impression whose value is missing or not a number still counts as an impression and adds
    // no revenue.
    if (const double* revenue = value ? std::get_if<double>(&value->value) : nullptr) counts.revenue += *revenue;
}

// The first line is written even for an empty report; each section below it leaves itself out,
// title included, when it has nothing to show.
void AnalyticsReport::Print(std::ostream& out) const {
    out << fmt::format("{} from {}", Plural(events, "event", "events"), Plural(sessions.size(), "session", "sessions"));
    if (damagedLines > 0) out << fmt::format("; {} skipped", Plural(damagedLines, "damaged line", "damaged lines"));
    out << "\n";
    PrintMissions(out);
    PrintCounts(out, "Rewards earned, by reward key", rewardsByKey);
    PrintImpressions(out);
    PrintCounts(out, "Other events", otherEvents);
}

void AnalyticsReport::PrintMissions(std::ostream& out) const {
    if (levelsByMode.empty()) return;
    out << "\nMissions\n";
    for (const auto& [mode, levels] : levelsByMode) {
        out << "  " << kModes[static_cast<std::size_t>(mode)].mode << "\n";
        for (const auto& [level, counts] : levels) {
            // LevelCounts holds no total of fails, so it is summed here while the reasons are
            // joined into one text.
            int fails = 0;
            std::string reasons;
            for (const auto& [reason, count] : counts.failsByReason) {
                fails += count;
                reasons += fmt::format("{}{}: {}", reasons.empty() ? "" : ", ", reason, count);
            }
            std::string line = fmt::format("    level {:<4} {:<8} {:<8} {}", level, Plural(counts.wins, "win", "wins"),
                                           Plural(fails, "fail", "fails"), Plural(counts.skips, "skip", "skips"));
            // 41 is the width of the columns before it with an eight-character skip text: 10 for
            // the indented "level ", 4 for the number, then three times a space and 8. Padding to
            // it lines the reasons up, and lines without reasons get no extra padding.
            if (!reasons.empty()) line = fmt::format("{:<41}  fails by reason: {}", line, reasons);
            out << line << "\n";
        }
    }
}

// The widths are minimums: a name longer than 40 characters is printed whole and pushes its count
// to the right.
void AnalyticsReport::PrintCounts(std::ostream& out, const char* title, const std::map<std::string, int>& counts) const {
    if (counts.empty()) return;
    out << "\n" << title << "\n";
    for (const auto& [name, count] : counts) out << fmt::format("  {:<40} {:>6}\n", name, count);
}

void AnalyticsReport::PrintImpressions(std::ostream& out) const {
    if (impressions.empty()) return;
    out << "\nAd impressions, by format and source\n";
    out << fmt::format("  {:<16} {:<20} {:>11} {:>14}\n", "format", "source", "impressions", "revenue");
    for (const auto& [key, counts] : impressions) {
        // Unpacks in the order in which AddImpression builds the key: format, source, currency.
        // The map sorts by the same order, so the sources of one format stand together.
        const auto& [format, source, currency] = key;
        out << fmt::format("  {:<16} {:<20} {:>11} {:>14.6f} {}\n", format, source, counts.impressions, counts.revenue,
                           currency);
    }
}

}  // namespace tusk
