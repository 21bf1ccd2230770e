// AnalyticsReport: a readable summary of logged events, read through the game's own event names.
#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#include "services/analytics/analytics_event_line.h"

namespace tusk {

// Per mode and level: wins, fails by reason and skips; rewards earned by reward key; ad impressions and
// revenue by format and source. Events the game does not log are counted by name under "Other events".
class AnalyticsReport {
public:
    void Add(const RecordedAnalyticsEvent& event);
    void AddDamagedLines(std::size_t count) { damagedLines += count; }
    void Print(std::ostream& out) const;

private:
    struct LevelCounts {
        int wins = 0;
        int skips = 0;
        std::map<std::string, int> failsByReason;
    };
    struct AdCounts {
        int impressions = 0;
        double revenue = 0;
    };
    // (format, source, currency)
    using AdKey = std::tuple<std::string, std::string, std::string>;

    bool AddMissionEvent(const std::string& name);
    bool AddReward(const std::string& name);
    void AddImpression(const RecordedAnalyticsEvent& event);
    void PrintMissions(std::ostream& out) const;
    void PrintCounts(std::ostream& out, const char* title, const std::map<std::string, int>& counts) const;
    void PrintImpressions(std::ostream& out) const;

    std::size_t events = 0;
    std::size_t damagedLines = 0;
    std::set<std::string> sessions;
    std::map<int, std::map<int, LevelCounts>> levelsByMode;  // mode's place in the mode table -> level number
    std::map<std::string, int> rewardsByKey;
    std::map<AdKey, AdCounts> impressions;
    std::map<std::string, int> otherEvents;
};

}  // namespace tusk
