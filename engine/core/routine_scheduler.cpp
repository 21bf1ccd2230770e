// Routine scheduler. Entries are resumed in start order; ended ones are swept after each pass.
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace tusk {

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, const Time& time) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->owner = owner;
    entry->routine = std::move(routine);
    Routine::Handle root = entry->routine.GetCoroutine();
    if (!root) return {};
    root.promise().wait = &entry->wait;
    entry->wait.innermost = root;

    Entry& started = *entry;
    entries.push_back(std::move(entry));
    ++liveByOwner[owner];
    Resume(started, time);
    return started.stopped ? RoutineHandle{} : RoutineHandle{started.id};
}

void RoutineScheduler::Resume(Entry& entry, const Time& time) {
    entry.running = true;
    entry.wait.kind = RoutineWait::Kind::None;
    entry.wait.condition = nullptr;
    entry.wait.innermost.resume();
    entry.running = false;

    if (entry.wait.done || entry.stopped) {
        End(entry);
        return;
    }
    // The clock a wait runs on is fixed here, when the routine suspends.
    switch (entry.wait.kind) {
        case RoutineWait::Kind::GameSeconds: entry.wait.until = time.time + entry.wait.seconds; break;
        case RoutineWait::Kind::RealSeconds: entry.wait.until = time.unscaledTime + entry.wait.seconds; break;
        case RoutineWait::Kind::NextFrame: entry.wait.until = static_cast<double>(time.frameCount); break;
        default: break;
    }
}

bool RoutineScheduler::IsDue(const Entry& entry, const Time& time) const {
    switch (entry.wait.kind) {
        case RoutineWait::Kind::GameSeconds: return time.time >= entry.wait.until;
        case RoutineWait::Kind::RealSeconds: return time.unscaledTime >= entry.wait.until;
        // Not in the pass of the frame it began in: a routine started in Update steps once per frame.
        case RoutineWait::Kind::NextFrame: return static_cast<double>(time.frameCount) > entry.wait.until;
        case RoutineWait::Kind::Until: return entry.wait.condition && entry.wait.condition();
        case RoutineWait::Kind::None: return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue(const Time& time) {
    // Routines started during this pass wait for the next one.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries[i];
        if (!entry.stopped && IsDue(entry, time)) Resume(entry, time);
    }
    Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    // Index loops: ending a routine runs its destructors, which may start others.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->id == handle.id && !entries[i]->stopped) {
            End(*entries[i]);
            return;
        }
    }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    if (!liveByOwner.contains(owner)) return;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->owner == owner && !entries[i]->stopped) End(*entries[i]);
    }
}

void RoutineScheduler::StopAllOfDying() {
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = *entries[i];
        if (!entry.stopped && entry.owner && entry.owner->IsDying()) End(entry);
    }
}

void RoutineScheduler::End(Entry& entry) {
    entry.stopped = true;
    if (auto owner = liveByOwner.find(entry.owner); owner != liveByOwner.end() && --owner->second == 0)
        liveByOwner.erase(owner);
    hasEnded = true;
    // A running routine that stops itself is destroyed once it has suspended.
    if (!entry.running) entry.routine = Routine();
}

void RoutineScheduler::Compact() {
    if (!hasEnded) return;
    hasEnded = false;
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

size_t RoutineScheduler::LiveCount() const {
    return std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->stopped; });
}

}  // namespace tusk
