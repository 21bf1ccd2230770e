// RunState: checks and digests of a run, and their differences in words.
#include "app/run_state.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/store/progress_store.h"

namespace tusk {
namespace {

// FNV-1a, 64 bits: stable across builds and machines, which std::hash is not.
struct Fnv {
    // The standard FNV starting value; it is also the hash of no data at all.
    uint64_t value = 0xcbf29ce484222325ull;
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 0x100000001b3ull;
    }
    // Takes in the terminating zero as a separator: without it, "ab" then "c" would hash like "a"
    // then "bc".
    void Add(const std::string& text) { Add(text.data(), text.size() + 1); }
    // Hashes the raw bits of three floats that must lie side by side, so the smallest change in a
    // coordinate counts.
    void Add(const Vec3& v) { Add(&v[0], sizeof(float) * 3); }
    void Add(const Quat& q) {
        // Copied out in a fixed order, so the hash does not depend on how Quat lays out its
        // members.
        const float parts[4] = {q.w, q.x, q.y, q.z};
        Add(parts, sizeof parts);
    }
};

// Adds the object first, then its children in their order, so reordering siblings changes the hash
// as well.
void HashTree(const GameObject& object, Fnv& hash) {
    hash.Add(object.name);
    // The flag in the hierarchy, not the object's own: switching off a parent changes what is
    // hashed for everything below it.
    const bool active = object.ActiveInHierarchy();
    hash.Add(&active, 1);
    const Transform& t = object.GetTransform();
    hash.Add(t.LocalPosition());
    hash.Add(t.LocalRotation());
    hash.Add(t.LocalScale());
    for (const auto& child : object.Children()) HashTree(*child, hash);
}

std::vector<uint64_t> HashRootTrees(Engine& engine) {
    std::vector<uint64_t> hashes;
    // RootNames walks the scenes in this same order, and Difference pairs hashes with names by
    // index. Change both together.
    for (Scene* scene : {&engine.SurvivorScene(), &engine.ActiveScene()}) {
        for (const auto& root : scene->Roots()) {
            // A fresh hash for each root, so a change under one leaves the others' values alone
            // and can be traced to its root.
            Fnv hash;
            HashTree(*root, hash);
            hashes.push_back(hash.value);
        }
    }
    return hashes;
}

// Events are compared as text, so this format is part of what a recording stores. An event shot
// with x 2.5 and gun "a" becomes shot {x=2.5, gun="a"}.
std::string DescribeEvent(std::string_view name, const std::vector<AnalyticsService::Parameter>& parameters) {
    std::string line(name);
    for (size_t i = 0; i < parameters.size(); ++i) {
        const AnalyticsService::Parameter& p = parameters[i];
        line += i == 0 ? " {" : ", ";
        if (const double* number = std::get_if<double>(&p.value)) line += fmt::format("{}={}", p.name, *number);
        else line += fmt::format("{}=\"{}\"", p.name, std::get<std::string>(p.value));
    }
    if (!parameters.empty()) line += "}";
    return line;
}

std::string Quoted(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "none"; }

// The first place two event lists differ, in words.
std::optional<std::string> EventsDifference(const std::vector<std::string>& mine,
                                            const std::vector<std::string>& recorded) {
    // Goes to the end of the longer list, so an event that only one side has is reported against
    // none.
    for (size_t i = 0; i < std::max(mine.size(), recorded.size()); ++i) {
        const auto at = [i](const std::vector<std::string>& list) {
            return i < list.size() ? std::optional(list[i]) : std::nullopt;
        };
        if (at(mine) != at(recorded))
            return fmt::format("analytics events differ: here {}, in the recording {}", Quoted(at(mine)),
                               Quoted(at(recorded)));
    }
    return std::nullopt;
}

std::optional<std::string> ProgressDifference(const std::vector<StoredEntry>& mine,
                                              const std::vector<StoredEntry>& recorded, const char* absentWord) {
    // Maps make the comparison independent of the order in which the entries were listed.
    std::map<std::string, StoredValue> here(mine.begin(), mine.end()), there(recorded.begin(), recorded.end());
    std::map<std::string, int> keys;
    // Indexing creates the key, which builds the sorted union of both sides. The difference
    // reported is thus the first by key, and the same on every run.
    for (const auto& [key, value] : here) keys[key];
    for (const auto& [key, value] : there) keys[key];
    for (const auto& [key, unused] : keys) {
        const auto a = here.find(key), b = there.find(key);
        // The texts are compared, not the values. DescribeValue quotes strings, so the int 5
        // differs from the string "5", and a stored string cannot pass for the unquoted absent
        // word.
        const std::string mineText = a == here.end() ? absentWord : DescribeValue(a->second);
        const std::string recordedText = b == there.end() ? absentWord : DescribeValue(b->second);
        if (mineText != recordedText)
            return fmt::format("stored progress differs: \"{}\" is {} here, {} in the recording", key, mineText,
                               recordedText);
    }
    return std::nullopt;
}

}  // namespace

void EventLogAnalytics::LogEvent(std::string_view name) {
    events.push_back(std::string(name));
    if (next) next->LogEvent(name);
}

void EventLogAnalytics::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
    // Described before the parameters are moved on to `next` below.
    events.push_back(DescribeEvent(name, parameters));
    if (next) next->LogEvent(name, std::move(parameters));
}

void EventLogAnalytics::CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> onChecked) {
    if (next) next->CheckAndFixDependenciesAsync(std::move(onChecked));
}

uint64_t HashTransforms(Engine& engine) {
    Fnv hash;
    // Built from the full 64-bit root hashes, not the short ones, so it can differ where all the
    // short ones agree.
    for (uint64_t root : HashRootTrees(engine)) hash.Add(&root, sizeof root);
    return hash.value;
}

std::vector<uint16_t> HashRoots(Engine& engine) {
    std::vector<uint16_t> hashes;
    // Shifts bind tighter than XOR, so the three lowest 16-bit groups are folded into one:
    // 0x0008000400020001 gives 1 ^ 2 ^ 4 = 7. The top group does not enter.
    for (uint64_t root : HashRootTrees(engine)) hashes.push_back(static_cast<uint16_t>(root ^ root >> 16 ^ root >> 32));
    return hashes;
}

std::string DescribeValue(const StoredValue& value) {
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    return "\"" + std::get<std::string>(value) + "\"";
}

RunState::RunState(Engine& engine, const ProgressStore& store, const EventLogAnalytics& events)
    : engine(engine), store(store), events(events) {
    // What the store and the log hold now is the baseline, so the first check lists only what came
    // later.
    for (auto& [key, value] : store.Entries()) progressAtLastCheck[key] = value;
    eventsAtLastCheck = events.Events().size();
}

// Moves the baseline as it reads. A second call right after the first finds no changed progress
// and no new events, so call it once per check.
StateCheck RunState::TakeCheck(uint64_t frame) {
    StateCheck check;
    check.frame = frame;
    for (auto& [key, value] : store.Entries()) {
        auto last = progressAtLastCheck.find(key);
        if (last != progressAtLastCheck.end() && last->second == value) continue;
        check.changedProgress.emplace_back(key, value);
        progressAtLastCheck[key] = value;
    }
    const std::vector<std::string>& logged = events.Events();
    // The log only grows, so the count from the last check is a valid start; with nothing new the
    // range is empty.
    check.newEvents.assign(logged.begin() + static_cast<long>(eventsAtLastCheck), logged.end());
    eventsAtLastCheck = logged.size();
    check.transformsHash = HashTransforms(engine);
    check.rootHashes = HashRoots(engine);
    return check;
}

// Holds the whole store and event log, not changes, and leaves the baseline untouched, so it can
// be taken at any point.
RunDigest RunState::Digest(uint64_t frames) const {
    return RunDigest{frames, store.Entries(), events.Events(), HashTransforms(engine)};
}

std::vector<std::string> RunState::RootNames() const {
    std::vector<std::string> names;
    for (Scene* scene : {&engine.SurvivorScene(), &engine.ActiveScene()})
        for (const auto& root : scene->Roots()) names.push_back(root->name);
    return names;
}

std::optional<std::string> RunState::Difference(const StateCheck& mine, const StateCheck& recorded) const {
    // A check lists only changed keys, so a key missing on one side means that it kept its value
    // there.
    if (auto differs = ProgressDifference(mine.changedProgress, recorded.changedProgress, "unchanged")) return differs;
    if (auto differs = EventsDifference(mine.newEvents, recorded.newEvents)) return differs;
    // The full hash decides. The short root hashes below only serve to name the object that
    // differs.
    if (mine.transformsHash == recorded.transformsHash) return std::nullopt;
    if (mine.rootHashes.size() != recorded.rootHashes.size())
        return fmt::format("the scene holds {} root objects here, {} in the recording", mine.rootHashes.size(),
                           recorded.rootHashes.size());
    // Names come from the live scene, so call this before the scene changes again after `mine` was
    // taken. The index guard below covers a scene that has since lost roots.
    const std::vector<std::string> names = RootNames();
    for (size_t i = 0; i < mine.rootHashes.size(); ++i)
        if (mine.rootHashes[i] != recorded.rootHashes[i] && i < names.size())
            return fmt::format("object \"{}\" (or one below it) moved or changed", names[i]);
    // Reached when the 64-bit hashes differ but no short hash does, since 16 bits can coincide.
    return "the scene's transforms differ";
}

void PrintDigest(const RunDigest& digest, std::ostream& out) {
    out << "digest: " << digest.frames << " frames\n";
    for (const auto& [key, value] : digest.progress) out << "  progress " << key << " = " << DescribeValue(value) << "\n";
    for (const std::string& event : digest.events) out << "  event " << event << "\n";
    out << fmt::format("  transforms {:016x}\n", digest.transformsHash);
}

std::optional<std::string> DigestDifference(const RunDigest& mine, const RunDigest& recorded) {
    if (mine.frames != recorded.frames)
        return fmt::format("the run played {} frames, the recording {}", mine.frames, recorded.frames);
    if (auto differs = ProgressDifference(mine.progress, recorded.progress, "absent")) return differs;
    if (auto differs = EventsDifference(mine.events, recorded.events)) return differs;
    // A digest keeps no hash per root, so the object cannot be named here.
    if (mine.transformsHash != recorded.transformsHash) return std::string("the scene's transforms differ");
    return std::nullopt;
}

}  // namespace tusk
