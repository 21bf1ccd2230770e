// RunState: what a recording checks of a running game — stored progress, analytics events, and the
// transforms of the scene — and how two checks are told apart in words.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/recording.h"
#include "services/analytics/analytics_service.h"

namespace tusk {

class Engine;
class ProgressStore;

// An analytics service that keeps every event the game logs, as one line each, and passes it on to
// `next`. Without a `next` (a replay) the dependency check goes unanswered: its answer is only logged.
class EventLogAnalytics final : public AnalyticsService {
public:
    explicit EventLogAnalytics(AnalyticsService* next) : next(next) {}

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::vector<Parameter> parameters) override;
    void CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> onChecked) override;

    const std::vector<std::string>& Events() const { return events; }

private:
    AnalyticsService* next;
    std::vector<std::string> events;
};

// Takes the checks of one run, each against the state at the check before.
class RunState {
public:
    RunState(Engine& engine, const ProgressStore& store, const EventLogAnalytics& events);

    StateCheck TakeCheck(uint64_t frame);
    RunDigest Digest(uint64_t frames) const;

    // nullopt when `recorded` matches this run's check `mine`, else what differed, in words.
    std::optional<std::string> Difference(const StateCheck& mine, const StateCheck& recorded) const;

private:
    std::vector<std::string> RootNames() const;

    Engine& engine;
    const ProgressStore& store;
    const EventLogAnalytics& events;
    std::map<std::string, StoredValue> progressAtLastCheck;
    size_t eventsAtLastCheck = 0;
};

// The scene's transforms (every object's name, active flag, position, rotation and scale) hashed,
// survivors first, in scene order; and one short hash per root object.
uint64_t HashTransforms(Engine& engine);
std::vector<uint16_t> HashRoots(Engine& engine);

std::string DescribeValue(const StoredValue& value);

// The digest as a replay prints it: frames, every stored value, every event, the transforms hash.
void PrintDigest(const RunDigest& digest, std::ostream& out);

// nullopt when the digests match, else the first difference in words.
std::optional<std::string> DigestDifference(const RunDigest& mine, const RunDigest& recorded);

}  // namespace tusk
